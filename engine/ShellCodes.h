// The codes of the shell messages, part of the engine contract beside
// ServerEngine.h: a shell message is a block of bytes between the game's
// server shell (inside the engine library) and the host, starting with its
// one-byte code; numbers inside are decimal text.
//
// One definition for both ends: the host's decoder (admin/ShellMessage.h)
// and builders (engine/ShellCommands.h), and the stand-in engine
// (kormsim/ShellCodec.h). Like the contract header it includes nothing but
// the standard library and holds no code, so including it links nothing.
#pragma once

#include <cstdint>

// From the shell to the host (ServerAppHandler::NotifyShellMessage).
enum class ShellCode : uint8_t {
  kPlayerAdded = 0,
  kPlayerRemoved = 1,
  kPlayerInfo = 2,
  kLevelEnding = 3,
  kLevelStarted = 4,
  kConsoleText = 5,
  kBanPlayers = 6,
};

// From the host to the shell (ServerEngine::PostShellMessage).
enum class ShellCommandCode : uint8_t {
  kLoadLevel = 0,
  kNextLevel = 1,
  kSelectLevel = 2,
  kConsoleCommand = 3,
};
