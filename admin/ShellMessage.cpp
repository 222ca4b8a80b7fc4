/*
 * Decodes one shell block by its first byte into one alternative of ShellMessage, reading raw
 * characters, text lines, integers and byte runs through ShellStream. A record run loops until it
 * reads the -1 id, until a read fails at the end of the data, or until a read fails with data
 * left. Each record is appended only after all of its fields were read.
 */
#include "admin/ShellMessage.h"

#include <utility>

#include "admin/PlayerInfo.h"
#include "admin/ShellStream.h"

namespace admin {
namespace {

// This is 1024 bytes: the kept text plus room to find a NUL right after it.
constexpr size_t kConsoleTextBuffer = kMaxConsoleTextChars + 1;

// A failed read with nothing left means the data ran out; with bytes left, the field was
// malformed.
RunEnd WhyStopped(const ShellStream& s) { return s.AtEnd() ? RunEnd::kDataEnded : RunEnd::kMalformed; }

// Reads the fields behind an id. A name longer than the kept length has the
// rest of its line skipped, so the numbers behind it are read from their
// own place rather than from the leftover name.
bool ReadRecordBody(ShellStream& s, PlayerRecord& r) {
  char separator;
  // The separator before the name is read raw and not kept.
  if (!s.ReadRawChar(separator)) return false;
  if (!s.ReadLine(r.name, kMaxPlayerNameChars)) {
    if (s.AtEnd()) return false;  // cut off inside the name
    s.SkipLine();
  }
  // The && chain stops at the first field that fails, and the caller then drops the whole record.
  return s.ReadInt(r.kills) && s.ReadInt(r.score) && s.ReadInt(r.lives) && s.ReadChar(r.colour) &&
         s.ReadChar(r.outline);
}

PlayerInfoMessage DecodePlayerInfo(ShellStream& s) {
  PlayerInfoMessage m;
  for (;;) {
    PlayerRecord r;
    if (!s.ReadInt(r.clientId)) {
      m.end = WhyStopped(s);
      return m;
    }
    if (r.clientId == -1) {
      m.end = RunEnd::kTerminator;
      return m;
    }
    if (!ReadRecordBody(s, r)) {
      m.end = WhyStopped(s);
      return m;
    }
    m.records.push_back(std::move(r));
  }
}

BanPlayersMessage DecodeBanPlayers(ShellStream& s) {
  BanPlayersMessage m;
  for (;;) {
    int32_t id = 0;
    if (!s.ReadInt(id)) {
      m.end = WhyStopped(s);
      return m;
    }
    if (id == -1) {
      m.end = RunEnd::kTerminator;
      return m;
    }
    m.clientIds.push_back(id);
  }
}

ConsoleTextMessage DecodeConsoleText(ShellStream& s) {
  std::string bytes = s.ReadBytes(kConsoleTextBuffer);
  const size_t nul = bytes.find('\0');
  if (nul != std::string::npos) {
    // A NUL at byte 5 keeps 5 bytes, while 1024 bytes without a NUL are cut to 1023.
    bytes.resize(nul);
  } else if (bytes.size() > kMaxConsoleTextChars) {
    bytes.resize(kMaxConsoleTextChars);
  }
  return ConsoleTextMessage{std::move(bytes)};
}

int32_t IdOrZero(ShellStream& s) {
  int32_t id = 0;
  // An unreadable id becomes 0, so such a join or leave acts on client 0.
  return s.ReadInt(id) ? id : 0;
}

}  // namespace

ShellMessage DecodeShellMessage(const uint8_t* data, uint32_t length) {
  if (data == nullptr) return IgnoredMessage{};
  ShellStream s(data, length);
  char code;
  if (!s.ReadChar(code)) return IgnoredMessage{};
  // Codes are compared as unsigned bytes, so they match by byte value whatever the signedness of
  // char.
  switch (static_cast<unsigned char>(code)) {
    case static_cast<unsigned char>(ShellCode::kPlayerAdded):
      return PlayerAddedMessage{IdOrZero(s)};
    case static_cast<unsigned char>(ShellCode::kPlayerRemoved):
      return PlayerRemovedMessage{IdOrZero(s)};
    case static_cast<unsigned char>(ShellCode::kPlayerInfo):
      return DecodePlayerInfo(s);
    case static_cast<unsigned char>(ShellCode::kLevelEnding):
      return LevelEndingMessage{};
    case static_cast<unsigned char>(ShellCode::kLevelStarted): {
      LevelStartedMessage m;
      int32_t index = 0;
      // An unreadable index leaves levelIndex empty rather than 0.
      if (s.ReadInt(index)) m.levelIndex = index;
      return m;
    }
    case static_cast<unsigned char>(ShellCode::kConsoleText):
      return DecodeConsoleText(s);
    case static_cast<unsigned char>(ShellCode::kBanPlayers):
      return DecodeBanPlayers(s);
    default:
      return IgnoredMessage{};
  }
}

}  // namespace admin
