// The blocks the console window sends to the game's server shell with
// ServerEngine::PostShellMessage. Each block starts with its one-byte code
// (ShellCommandCode);
// numbers inside are decimal text; every byte not written is zero. The whole
// block is sent, its size being the length passed to the engine.
//
// Plain value builders: no state, callable from any thread.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/ShellCodes.h"

namespace engine {

inline constexpr std::size_t kLoadLevelMessageSize = 32;
inline constexpr std::size_t kLevelMessageSize = 128;
inline constexpr std::size_t kConsoleCommandMessageSize = 256;
// Longest command text that still leaves room for the code byte and the NUL.
inline constexpr std::size_t kConsoleCommandMaxText = kConsoleCommandMessageSize - 2;

using LoadLevelMessage = std::array<uint8_t, kLoadLevelMessageSize>;
using LevelMessage = std::array<uint8_t, kLevelMessageSize>;
using ConsoleCommandMessage = std::array<uint8_t, kConsoleCommandMessageSize>;

// Code 0, line feed: load the selected level (sent once at start-up).
LoadLevelMessage MakeLoadLevelMessage();

// Code 1, line feed: skip to the next level of the rotation.
LevelMessage MakeNextLevelMessage();

// Code 2, line feed, the row in decimal, line feed: switch to that level.
LevelMessage MakeSelectLevelMessage(int row);

// Code 3, the command text, NUL. The input line limits commands to 119
// characters; a longer text is cut at kConsoleCommandMaxText so the NUL
// always stays inside the block. The text is copied up to its first NUL.
ConsoleCommandMessage MakeConsoleCommandMessage(std::string_view text);

}  // namespace engine
