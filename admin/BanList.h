// CIPControl: the IP ban list "IPBANLIST.txt" held in memory.
//
// File lines (CR LF read as one LF), read in pieces of at most 511
// characters, a longer line counting as several:
//   - a line starting with "*" is a comment;
//   - a line of 5 characters or fewer, its line feed counted, is ignored;
//   - a line containing "-" is a range "a.b.c.d-e.f.g.h";
//   - any other line is a single address "a.b.c.d".
// Numbers are read like atoi at the cuts (anything behind a number, such as
// the line end, is ignored). A line without three "." in its address, or in
// either half of a range, is skipped: reading it would ban 0s by accident.
// There is no limit on the number of entries.
//
// A range is a box: each of the four positions must lie between its low and
// high number (unsigned 32-bit comparison), so 10.0.0.5-10.0.0.9 bans five
// addresses and a position whose low is above its high matches nothing.
//
// A value type, not thread-safe: kept behind the session's lock (m_lock).
// The file is read through the file system seam (platform/os/FileSystem.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/os/FileSystem.h"

namespace admin {

inline constexpr std::string_view kBanListFileName = "IPBANLIST.txt";
inline constexpr size_t kBanListLinePiece = 511;

struct BanEntry {
  int32_t isRange = 0;  // 0: single address in `low`; 1: range low..high
  int32_t low[4] = {};
  int32_t high[4] = {};

  bool Matches(const int32_t (&octets)[4]) const;
};

// One line of the file as an entry; nullopt for comments, short lines and
// lines that cannot be parsed. `line` is one piece as read, line feed included.
std::optional<BanEntry> ParseBanLine(std::string_view line);

// The pieces the list is read in from the file's text (CR LF already read as
// LF): up to kBanListLinePiece bytes each, a piece ending after its line feed.
std::vector<std::string_view> BanListPieces(std::string_view text);

// The entries of a whole ban list file given as its stored bytes, in order.
std::vector<BanEntry> ParseBanList(std::string_view bytes);

class CIPControl {
 public:
  // An empty list.
  CIPControl() = default;
  // Loads the list from `path` (a missing file gives an empty list).
  CIPControl(platform::FileSystem& files, std::string_view path);

  // Replace the list with the file's entries; a missing or unreadable file
  // leaves the list empty. False when the file could not be read.
  bool LoadBanList(platform::FileSystem& files, std::string_view path);

  bool IsBanned(const int32_t (&octets)[4]) const;

  int32_t Count() const { return static_cast<int32_t>(entries_.size()); }
  const std::vector<BanEntry>& Entries() const { return entries_; }

 private:
  std::vector<BanEntry> entries_;  // in file order
};

}  // namespace admin
