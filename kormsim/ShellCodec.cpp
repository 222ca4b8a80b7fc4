/*
 * Turns session and level events into shell messages for the host, and decodes the host's command
 * blocks. Each encoder starts from the code byte and appends decimal text. Player and ban lists
 * end with a "-1" marker. DecodeHostMessage switches on the first byte and passes the rest on as
 * payload.
 */
#include "kormsim/ShellCodec.h"

#include <charconv>

namespace kormsim {
namespace {

// Bytes are copied unchanged, so a name's control bytes reach the host as sent.
void AppendText(Bytes& out, std::string_view text) { out.insert(out.end(), text.begin(), text.end()); }

void AppendNumber(Bytes& out, long long value) { AppendText(out, std::to_string(value)); }

Bytes WithCode(ShellCode code) { return Bytes{static_cast<uint8_t>(code)}; }

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The level index of a SelectLevel block: "\n<digits>\n" then padding.
std::optional<int> ParseLevelIndex(std::string_view payload) {
  // The text is cut at the first NUL so the zero padding is ignored. Example: "\n3\n\0\0" trims to
  // "3" and gives 3.
  const std::size_t nul = payload.find('\0');
  const std::string_view text = Trim(payload.substr(0, nul));
  // At most 9 characters, so any accepted digit string fits in an int.
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

Bytes EncodePlayerAdded(uint32_t id) {
  Bytes out = WithCode(ShellCode::kPlayerAdded);
  AppendNumber(out, id);
  return out;
}

Bytes EncodePlayerRemoved(uint32_t id) {
  Bytes out = WithCode(ShellCode::kPlayerRemoved);
  AppendNumber(out, id);
  return out;
}

// Each record is "<id> <name>\n<kills> <score> <lives> " followed by colour and outline as raw
// bytes, not digits. Example: id 2, "Bob", 5, 10, 3, colour 1, outline 0 gives "2 Bob\n5 10 3 "
// and then the bytes 1 and 0.
Bytes EncodePlayerInfo(std::span<const PlayerRecord> players) {
  Bytes out = WithCode(ShellCode::kPlayerInfo);
  for (const PlayerRecord& p : players) {
    AppendNumber(out, p.id);
    out.push_back(' ');
    AppendText(out, p.name);
    out.push_back('\n');
    AppendNumber(out, p.kills);
    out.push_back(' ');
    AppendNumber(out, p.score);
    out.push_back(' ');
    AppendNumber(out, p.lives);
    out.push_back(' ');
    out.push_back(p.colour);
    out.push_back(p.outline);
  }
  // With no players the message is the code byte followed by " -1".
  AppendText(out, " -1");
  return out;
}

Bytes EncodeLevelEnding() { return WithCode(ShellCode::kLevelEnding); }

Bytes EncodeLevelStarted(int index) {
  Bytes out = WithCode(ShellCode::kLevelStarted);
  AppendNumber(out, index);
  return out;
}

Bytes EncodeConsoleText(std::string_view text) {
  Bytes out = WithCode(ShellCode::kConsoleText);
  // The text is cut first at a NUL and then at kMaxConsoleText. With the code byte and the final
  // NUL, the message is at most 1002 bytes.
  const std::size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  AppendText(out, text.substr(0, kMaxConsoleText));
  out.push_back('\0');
  return out;
}

Bytes EncodeBanPlayers(std::span<const uint32_t> ids) {
  Bytes out = WithCode(ShellCode::kBanPlayers);
  for (uint32_t id : ids) {
    AppendNumber(out, id);
    out.push_back(' ');
  }
  // Every id already ends in a blank, so {4, 7} gives "4 7 -1". An empty list gives " -1".
  AppendText(out, ids.empty() ? " -1" : "-1");
  return out;
}

std::optional<HostRequest> DecodeHostMessage(const uint8_t* bytes, uint32_t length) {
  // A length of at least 1 keeps length - 1 from wrapping. LoadLevel and NextLevel ignore the
  // payload.
  if (bytes == nullptr || length == 0) return std::nullopt;
  const std::string_view payload(reinterpret_cast<const char*>(bytes) + 1, length - 1);
  HostRequest request;
  switch (bytes[0]) {
    case static_cast<uint8_t>(ShellCommandCode::kLoadLevel):
      request.kind = HostRequest::Kind::kLoadLevel;
      return request;
    case static_cast<uint8_t>(ShellCommandCode::kNextLevel):
      request.kind = HostRequest::Kind::kNextLevel;
      return request;
    case static_cast<uint8_t>(ShellCommandCode::kSelectLevel):
      request.kind = HostRequest::Kind::kSelectLevel;
      request.level = ParseLevelIndex(payload);
      return request;
    case static_cast<uint8_t>(ShellCommandCode::kConsoleCommand):
      request.kind = HostRequest::Kind::kConsoleCommand;
      // The command is cut at the first NUL, then blanks are trimmed from both ends.
      request.command = std::string(Trim(payload.substr(0, payload.find('\0'))));
      return request;
    default:
      return std::nullopt;
  }
}

}  // namespace kormsim
