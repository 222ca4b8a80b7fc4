/*
 * Writes and reads the "* ban:" record line kept above a ban entry. Values are escaped so they
 * cannot end the line or be mistaken for field separators, then cut to fit, never inside an
 * escape; reading splits the line on ";" and takes fields by key, skipping unknown keys and
 * rejecting a line whose times do not parse.
 */
#include "admin/bans/BanRecord.h"

#include <algorithm>

#include "admin/BanList.h"
#include "admin/bans/UtcStamp.h"

namespace admin {
namespace {

constexpr std::string_view kNever = "never";
constexpr char kHex[] = "0123456789ABCDEF";
constexpr size_t kByLimit = 64;

// Cuts escaped text to at most `limit` bytes, never inside a "%XX".
std::string Cut(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  // Limit 4 on "ab%3B" leaves "ab%3", whose "%" sits two back, so n becomes 2 and "ab" is kept.
  size_t n = limit;
  if (n >= 1 && text[n - 1] == '%')
    n -= 1;
  else if (n >= 2 && text[n - 2] == '%')
    n -= 2;
  text.resize(n);
  return text;
}

std::string Escape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (char c : value) {
    const auto byte = static_cast<unsigned char>(c);
    // Control bytes become blanks, so they are the one kind of byte that does not round-trip.
    if (byte < 0x20 || byte == 0x7F) {
      out += ' ';
    } else if (c == '%' || c == ';' || c == '=') {
      out += '%';
      // For example ";" (0x3B) becomes "%3B".
      out += kHex[byte >> 4];
      out += kHex[byte & 15];
    } else {
      out += c;
    }
  }
  return out;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A "%" not followed by two hex digits is kept as it stands (a hand edit).
std::string Unescape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (size_t i = 0; i < value.size(); ++i) {
    // Decodes upper or lower case hex; a "%" without two characters after it stays as it is.
    if (value[i] == '%' && i + 2 < value.size()) {
      const int high = HexValue(value[i + 1]), low = HexValue(value[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += value[i];
  }
  return out;
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view WithoutLineEnd(std::string_view line) {
  // Strips LF and then CR, so both LF and CR LF endings go.
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

std::string FormatBanRecordLine(const BanRecord& r) {
  std::string line(kBanRecordPrefix);
  line += "by=" + Cut(Escape(r.by), kByLimit);
  line += "; at=" + FormatUtcStamp(r.at);
  line += "; until=" + (r.until ? FormatUtcStamp(*r.until) : std::string(kNever));
  line += "; reason=";
  // The loader reads a longer line as several, and the pieces after the
  // first do not start with "*": a long reason could then ban an address
  // it mentions. The line with its line feed stays within one piece.
  return line + Cut(Escape(r.reason), kBanListLinePiece - 1 - std::min(line.size(), kBanListLinePiece - 1));
}

bool IsBanRecordLine(std::string_view line) { return line.starts_with(kBanRecordPrefix); }

std::optional<BanRecord> ParseBanRecordLine(std::string_view line) {
  if (!IsBanRecordLine(line)) return std::nullopt;
  std::string_view rest = WithoutLineEnd(line.substr(kBanRecordPrefix.size()));
  BanRecord record;
  bool haveAt = false;
  while (!rest.empty()) {
    // Escaped values hold no raw ";", so each piece is one field; pieces without "=" are skipped.
    const size_t end = rest.find(';');
    const std::string_view field = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    const size_t equals = field.find('=');
    if (equals == std::string_view::npos) continue;
    // The key is trimmed so "; at=" matches; "by" and "reason" values keep their blanks.
    const std::string_view key = TrimBlanks(field.substr(0, equals));
    const std::string_view value = field.substr(equals + 1);
    if (key == "by") {
      record.by = Unescape(value);
    } else if (key == "reason") {
      record.reason = Unescape(value);
    } else if (key == "at") {
      const auto at = ParseUtcStamp(TrimBlanks(value));
      if (!at) return std::nullopt;
      record.at = *at;
      haveAt = true;
    } else if (key == "until") {
      const std::string_view text = TrimBlanks(value);
      // An empty or "never" end leaves the ban permanent; any other text must be a stamp or the
      // whole line is rejected.
      if (text.empty() || text == kNever) continue;
      const auto until = ParseUtcStamp(text);
      if (!until) return std::nullopt;
      record.until = *until;
    }
  }
  // A line without "at" is not a record.
  if (!haveAt) return std::nullopt;
  return record;
}

}  // namespace admin
