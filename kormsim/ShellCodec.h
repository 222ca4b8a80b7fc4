// Shell messages between the game's server shell (this engine) and the host.
//
// To the host: a code byte (ShellCode) followed by decimal text, as the
// host's stream decoder reads it (white space skipped before numbers and
// single characters). From the host (ShellCommandCode): load level, next
// level, select level ("\n<index>\n"), console command (text up to NUL),
// each in a zero-padded block. Pure functions over bytes; no state.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ShellCodes.h"

namespace kormsim {

using Bytes = std::vector<uint8_t>;

// Longest text carried by one ConsoleText message; with the code byte and the
// NUL it stays well inside the host's 1024-byte buffer.
inline constexpr std::size_t kMaxConsoleText = 1000;

struct PlayerRecord {
  uint32_t id = 0;
  std::string name;  // already cleaned: no line feed, at most 29 characters
  int32_t kills = 0, score = 0, lives = 0;
  uint8_t colour = 0;   // 0..3
  uint8_t outline = 0;  // 0 or 1
};

Bytes EncodePlayerAdded(uint32_t id);
Bytes EncodePlayerRemoved(uint32_t id);
Bytes EncodePlayerInfo(std::span<const PlayerRecord> players);
Bytes EncodeLevelEnding();
Bytes EncodeLevelStarted(int index);
Bytes EncodeConsoleText(std::string_view text);
Bytes EncodeBanPlayers(std::span<const uint32_t> ids);

struct HostRequest {
  enum class Kind { kLoadLevel, kNextLevel, kSelectLevel, kConsoleCommand };
  Kind kind = Kind::kLoadLevel;
  std::optional<int> level;  // SelectLevel: nullopt when the index does not parse
  std::string command;       // ConsoleCommand: trimmed text
};

// nullopt for an empty block or an unknown code.
std::optional<HostRequest> DecodeHostMessage(const uint8_t* bytes, uint32_t length);

}  // namespace kormsim
