// The ban list file "IPBANLIST.txt" held as its lines, byte for byte, with
// its entries located. Serialize gives back exactly the bytes parsed, CR LF,
// lone CRs, a missing final line end, comments and lines nobody understands
// included; the operations change only the lines they name.
//
// Entries are read by the loader's own rules (ParseBanLine, the same pieces
// of at most 511 characters), so the document bans exactly what CIPControl
// bans. An entry's comment block is what belongs to it above its address
// line: its record line ("* ban: ...", directly above), the window's
// "* <name> - BannedFromTessel'sMod" line, and the blank line the window
// and Add write first. Removing an entry removes its block with it.
//
// Hand edits made while the server runs are never lost because a change is
// always made to the file as it is on disk: the caller reads the bytes,
// parses them, applies the change, serializes and rewrites (BanStore does
// exactly that). A value type, not thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/BanList.h"
#include "admin/bans/BanRecord.h"
#include "config/FileWarning.h"

namespace admin {

struct BanDocEntry {
  size_t line = 0;        // its address line, counted from 0
  size_t blockStart = 0;  // first line of its comment block (== line without one)
  std::string text;       // the address or range as written, blanks and line end cut
  BanEntry box;           // as the loader reads it
  std::optional<BanRecord> record;

  bool Permanent() const { return !record || !record->until; }
  bool EndedBy(int64_t now) const { return record && record->EndedBy(now); }
  // Bans `octets` at `now`: the loader's match, while the entry has not ended.
  bool Bans(const int32_t (&octets)[4], int64_t now) const { return !EndedBy(now) && box.Matches(octets); }
};

// What an operation took out of the file, for the console and the admin log.
struct RemovedBan {
  size_t index = 0;  // its index (from 1) before the removal
  std::string text;
  std::optional<BanRecord> record;
};

class BanDocument {
 public:
  // The file's bytes as read. A line that bans nothing or less than it seems
  // adds a warning "<fileName>:<line>: warning: ..." to `warnings` (when
  // given); it and every other line stay in the document all the same.
  static BanDocument Parse(std::string_view bytes, std::vector<config::FileWarning>* warnings = nullptr,
                           std::string_view fileName = kBanListFileName);

  std::string Serialize() const;

  // Entries in file order; entry i has the index i + 1 in the commands.
  const std::vector<BanDocEntry>& Entries() const { return entries_; }
  const std::vector<std::string>& Lines() const { return lines_; }  // each with its own line end

  // Appends a blank line, the record line and `text` (an address or range,
  // already checked by the caller), each ended by CR LF; a last line without
  // a line end gets one first. Returns the new entry's index.
  size_t Add(std::string_view text, const BanRecord& record);

  // Removes entry `index` (from 1) with its comment block; nullopt (nothing
  // changed) when there is no such entry. A line the loader reads as several
  // entries (longer than a read piece) goes as a whole.
  std::optional<RemovedBan> RemoveAt(size_t index);

  // Removes every entry whose box is exactly `target`'s (an address as
  // 10.0.0.7 or 10.0.0.7-10.0.0.7), with their blocks.
  std::vector<RemovedBan> RemoveExact(const BanEntry& target);

  // Removes every entry that has ended by `now`, with their blocks.
  std::vector<RemovedBan> DropEnded(int64_t now);

 private:
  // Finds the entries again after the lines changed.
  void Locate(std::vector<config::FileWarning>* warnings, std::string_view fileName);
  // Removes the blocks of the entries for which `take` is true.
  template <typename Take>
  std::vector<RemovedBan> RemoveWhere(Take take);

  std::vector<std::string> lines_;
  std::vector<BanDocEntry> entries_;
};

// True when `box` bans 127.0.0.1: a ban that locks out the machine's own
// tests and tools, which the console asks to have confirmed.
bool HoldsLoopback(const BanEntry& box);

// Both are the same box, an address being the box from it to itself:
// 10.0.0.7 and 10.0.0.7-10.0.0.7 are the same, 10.0.0.7-10.0.0.8 is not.
bool SameBox(const BanEntry& a, const BanEntry& b);

}  // namespace admin
