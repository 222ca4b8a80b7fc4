// Decoding of the server shell's messages: a one-byte code (ShellCode, the
// byte values 0..6, read as a single-character field) followed by its
// payload, numbers written as text. DecodeShellMessage only reads; applying a message to the
// player table and the state's flags is the caller's job (PlayerUpdates.h).
//
// Runs of records (PlayerInfo, BanPlayers) are decoded up to their -1
// terminator, or up to the point where the data end or stop making sense.
// The rule "stop at the first id not in the player table" is applied by the
// caller while it walks the decoded records in order: decoding further than
// that id has no side effects, so the outcome is the same as stopping there.
//
// A record is either read completely or dropped: a run cut off inside a
// record keeps the records before it. Pure function, any thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/ShellCodes.h"

namespace admin {

// How a run of records ended.
enum class RunEnd {
  kTerminator,  // the -1 id was read
  kDataEnded,   // the data ended first (a partly read record is dropped)
  kMalformed,   // a field could not be read although data remained
};

// Text of a ConsoleText message: bytes up to the first NUL within the first
// 1024 bytes; without a NUL there, at most this many bytes are kept.
inline constexpr size_t kMaxConsoleTextChars = 1023;

struct PlayerRecord {
  int32_t clientId = 0;
  std::string name;  // at most 29 characters
  int32_t kills = 0;
  int32_t score = 0;
  int32_t lives = 0;
  char colour = 0;
  char outline = 0;
};

struct IgnoredMessage {};
struct PlayerAddedMessage {
  int32_t clientId = 0;  // 0 when the id could not be read
};
struct PlayerRemovedMessage {
  int32_t clientId = 0;  // 0 when the id could not be read
};
struct PlayerInfoMessage {
  std::vector<PlayerRecord> records;
  RunEnd end = RunEnd::kTerminator;
};
struct LevelEndingMessage {};
struct LevelStartedMessage {
  std::optional<int32_t> levelIndex;
};
struct ConsoleTextMessage {
  std::string text;
};
struct BanPlayersMessage {
  std::vector<int32_t> clientIds;
  RunEnd end = RunEnd::kTerminator;
};

using ShellMessage = std::variant<IgnoredMessage, PlayerAddedMessage, PlayerRemovedMessage, PlayerInfoMessage,
                                  LevelEndingMessage, LevelStartedMessage, ConsoleTextMessage, BanPlayersMessage>;

// Null data, an empty block and unknown codes give IgnoredMessage.
ShellMessage DecodeShellMessage(const uint8_t* data, uint32_t length);

}  // namespace admin
