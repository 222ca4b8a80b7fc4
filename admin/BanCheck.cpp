/*
 * Finds ban list lines that ban nothing, or less than they seem to. Each line is run through the
 * same piece split and ParseBanLine that loading uses, and the parse is then compared with the
 * text. CheckBanList reads the file through the seam and hands the bytes to CheckBanListBytes.
 * That function walks the pieces, counts lines and asks BanLineProblem for one warning text per
 * line start.
 */
#include "admin/BanCheck.h"

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>

#include "admin/BanList.h"
#include "platform/os/TextFile.h"

namespace admin {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Exactly four dot-separated runs of digits, nothing else.
bool IsPlainAddress(std::string_view s) {
  int parts = 0;
  while (true) {
    size_t digits = 0;
    while (digits < s.size() && std::isdigit(static_cast<unsigned char>(s[digits]))) ++digits;
    // No digits where a number must stand fails, so a leading sign or blank, "1..2.3" and "1.2.3"
    // are not plain. A fifth part, as in "1.2.3.4.5", fails on the next check.
    if (digits == 0) return false;
    ++parts;
    s.remove_prefix(digits);
    if (s.empty()) return parts == 4;
    if (s.front() != '.' || parts == 4) return false;
    s.remove_prefix(1);
  }
}

std::string Dotted(const int32_t (&octets)[4]) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += (i ? "." : "") + std::to_string(octets[i]);
  return out;
}

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

}  // namespace

std::string BanLineProblem(std::string_view line) {
  const std::string_view text = Trim(line);
  // What loading skips on purpose is no fault of the list.
  if (text.empty() || line.front() == '*') return {};
  // Lines that loading drops as too short also land in the nullopt case, so a nonblank line such
  // as "1.2" is reported here.
  const std::optional<BanEntry> entry = ParseBanLine(line);
  if (!entry) return Quoted(text) + " is not an address a.b.c.d or a range a.b.c.d-e.f.g.h; it bans nothing";

  if (!entry->isRange) {
    // DecimalPrefixValue keeps a sign, so "-1" is caught here as well as "300".
    for (int32_t octet : entry->low) {
      if (octet < 0 || octet > 255) {
        return Quoted(text) + " has " + std::to_string(octet) + ", outside 0 to 255; it bans nothing";
      }
    }
    if (!IsPlainAddress(text)) {
      return Quoted(text) + " is read as " + Dotted(entry->low) +
             " alone: what follows the address is not understood (for a block of addresses write a range "
             "a.b.c.d-e.f.g.h)";
    }
    return {};
  }

  for (int i = 0; i < 4; ++i) {
    const auto low = static_cast<uint32_t>(entry->low[i]);
    const auto high = static_cast<uint32_t>(entry->high[i]);
    if (low > high) {
      return Quoted(text) + " is reversed: its part " + std::to_string(i + 1) + " runs from " +
             std::to_string(entry->low[i]) + " down to " + std::to_string(entry->high[i]) + "; it bans nothing";
    }
    if (low > 255) {
      return Quoted(text) + " starts its part " + std::to_string(i + 1) + " at " + std::to_string(entry->low[i]) +
             ", outside 0 to 255; it bans nothing";
    }
  }
  const size_t dash = text.find('-');
  if (!IsPlainAddress(Trim(text.substr(0, dash))) || !IsPlainAddress(Trim(text.substr(dash + 1)))) {
    return Quoted(text) + " is read as the range " + Dotted(entry->low) + "-" + Dotted(entry->high) +
           ": what follows an address is not understood";
  }
  return {};
}

std::vector<config::FileWarning> CheckBanList(platform::FileSystem& files, std::string_view path) {
  const std::optional<std::string> bytes = files.ReadFile(path);
  if (!bytes) return {};
  return CheckBanListBytes(*bytes, path);
}

std::vector<config::FileWarning> CheckBanListBytes(std::string_view bytes, std::string_view path) {
  std::vector<config::FileWarning> warnings;
  const std::string text = platform::TextFromStored(std::string(bytes));
  int32_t line = 1;
  bool continued = false;  // the piece before ended inside a line
  for (std::string_view piece : BanListPieces(text)) {
    // A longer line is read as several pieces, each an entry of its own;
    // warn about its start only.
    if (!continued) {
      if (std::string problem = BanLineProblem(piece); !problem.empty()) {
        warnings.push_back({std::string(path), line, std::move(problem)});
      }
    }
    // A piece without a final line feed was cut at kBanListLinePiece bytes, or is the file's last
    // text, so the next piece continues the same line. A 600-character line gives pieces of 511
    // and 89 bytes, is warned about once and advances the count by one.
    continued = piece.empty() || piece.back() != '\n';
    if (!continued) ++line;
  }
  return warnings;
}

}  // namespace admin
