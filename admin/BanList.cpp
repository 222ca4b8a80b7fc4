/*
 * Turns ban list text into BanEntry values and answers whether an address is banned. ParseBanList
 * splits the text with BanListPieces and keeps what ParseBanLine accepts. CIPControl stores those
 * entries, replaces them on every LoadBanList, and IsBanned tests them in file order until one
 * matches.
 */
#include "admin/BanList.h"

#include <algorithm>
#include <string>

#include "admin/DecimalText.h"
#include "platform/os/TextFile.h"

namespace admin {
namespace {

// Reads the first three numbers, each ended by a "."; `text` is left behind
// the third dot. False when a dot is missing.
bool ReadThreeDotted(std::string_view& text, int32_t (&out)[4]) {
  for (int i = 0; i < 3; ++i) {
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos) return false;
    out[i] = DecimalPrefixValue(text.substr(0, dot));
    text.remove_prefix(dot + 1);
  }
  return true;
}

bool InBox(int32_t value, int32_t low, int32_t high) {
  // Casting to unsigned makes a negative value or bound compare as a very large number, so a
  // negative low matches nothing.
  const auto v = static_cast<uint32_t>(value);
  return static_cast<uint32_t>(low) <= v && v <= static_cast<uint32_t>(high);
}

}  // namespace

bool BanEntry::Matches(const int32_t (&octets)[4]) const {
  for (int i = 0; i < 4; ++i) {
    const bool pass = isRange ? InBox(octets[i], low[i], high[i]) : octets[i] == low[i];
    if (!pass) return false;
  }
  return true;
}

std::optional<BanEntry> ParseBanLine(std::string_view line) {
  if (line.size() <= 5 || line.front() == '*') return std::nullopt;
  BanEntry e;
  // Any "-" anywhere in the line, even behind the address, makes it a range.
  e.isRange = line.find('-') != std::string_view::npos ? 1 : 0;
  std::string_view rest = line;
  if (!ReadThreeDotted(rest, e.low)) return std::nullopt;
  if (!e.isRange) {
    e.low[3] = DecimalPrefixValue(rest);
    return e;
  }
  const size_t dash = rest.find('-');
  if (dash == std::string_view::npos) return std::nullopt;  // the "-" stood before the third dot
  e.low[3] = DecimalPrefixValue(rest.substr(0, dash));
  rest.remove_prefix(dash + 1);
  if (!ReadThreeDotted(rest, e.high)) return std::nullopt;
  e.high[3] = DecimalPrefixValue(rest);
  return e;
}

std::vector<std::string_view> BanListPieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  while (!text.empty()) {
    // Only the first 511 bytes are searched. A line feed there ends the piece just after it;
    // otherwise the piece is cut at 511 bytes and the rest of the line starts the next piece.
    const size_t lf = text.substr(0, kBanListLinePiece).find('\n');
    const size_t take = lf != std::string_view::npos ? lf + 1 : std::min(text.size(), kBanListLinePiece);
    pieces.push_back(text.substr(0, take));
    text.remove_prefix(take);
  }
  return pieces;
}

std::vector<BanEntry> ParseBanList(std::string_view bytes) {
  const std::string text = platform::TextFromStored(std::string(bytes));
  std::vector<BanEntry> entries;
  for (std::string_view piece : BanListPieces(text)) {
    if (auto entry = ParseBanLine(piece)) entries.push_back(*entry);
  }
  return entries;
}

CIPControl::CIPControl(platform::FileSystem& files, std::string_view path) { LoadBanList(files, path); }

bool CIPControl::LoadBanList(platform::FileSystem& files, std::string_view path) {
  // Cleared first so that a failed read leaves an empty list, not the old entries.
  entries_.clear();
  const std::optional<std::string> bytes = files.ReadFile(path);
  if (!bytes) return false;
  entries_ = ParseBanList(*bytes);
  return true;
}

bool CIPControl::IsBanned(const int32_t (&octets)[4]) const {
  for (const BanEntry& e : entries_) {
    if (e.Matches(octets)) return true;
  }
  return false;
}

}  // namespace admin
