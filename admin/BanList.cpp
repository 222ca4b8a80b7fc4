#include "admin/BanList.h"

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

CIPControl::CIPControl() { LoadBanList(); }

CIPControl::CIPControl(std::string_view path) { LoadBanList(path); }

bool CIPControl::LoadBanList() { return LoadBanList(kBanListFileName); }

bool CIPControl::LoadBanList(std::string_view path) {
  entries_.clear();
  platform::TextFileReader file;
  if (!file.Open(path)) return false;
  std::string line;
  while (file.ReadLine(line, kBanListLinePiece)) {
    if (auto entry = ParseBanLine(line)) entries_.push_back(*entry);
  }
  return true;
}

bool CIPControl::IsBanned(const int32_t (&octets)[4]) const {
  for (const BanEntry& e : entries_) {
    if (e.Matches(octets)) return true;
  }
  return false;
}

}  // namespace admin
