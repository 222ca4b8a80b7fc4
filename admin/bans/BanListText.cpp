/*
 * Builds the console's text for the ban list: a line per entry with reason, author, time and end,
 * a page of those lines under a heading, the entries that ban one address, and the two loopback
 * warnings. Each function takes the time as a parameter and reads the document without changing
 * it.
 */
#include "admin/bans/BanListText.h"

#include <algorithm>

#include "admin/bans/BanDuration.h"
#include "admin/bans/UtcStamp.h"

namespace admin {
namespace {

// An empty field shows "-" so each field keeps a visible value.
std::string OrDash(const std::string& text) { return text.empty() ? "-" : text; }

}  // namespace

std::string FormatBanLine(size_t index, const BanDocEntry& entry, int64_t now) {
  std::string line = "#" + std::to_string(index) + " " + entry.text;
  // An entry without a record shows "-" for reason, by and at.
  const BanRecord* r = entry.record ? &*entry.record : nullptr;
  line += " | reason: " + (r ? OrDash(r->reason) : "-");
  line += " | by: " + (r ? OrDash(r->by) : "-");
  line += " | at: " + (r ? FormatUtcStamp(r->at) : "-");
  line += " | ends: ";
  // The end is "never", "ended" or the time left, computed as the end minus `now`.
  if (entry.Permanent()) {
    line += "never";
  } else if (entry.EndedBy(now)) {
    line += "ended";
  } else {
    line += "in " + FormatTimeLeft(*r->until - now);
  }
  return line;
}

std::vector<std::string> FormatBansPage(const BanDocument& doc, size_t page, int64_t now, size_t pageSize) {
  const std::vector<BanDocEntry>& entries = doc.Entries();
  if (entries.empty()) return {"The ban list is empty."};
  // Rounds up: 57 entries at 20 per page give 3 pages.
  const size_t pages = (entries.size() + pageSize - 1) / pageSize;
  if (page == 0 || page > pages) {
    return {"There is no page " + std::to_string(page) + ": the ban list has " + std::to_string(pages) +
            (pages == 1 ? " page." : " pages.")};
  }
  // Page 2 at 20 per page gives first 20 and last min(57, 40) = 40, so entries #21 through #40.
  const size_t first = (page - 1) * pageSize;
  const size_t last = std::min(entries.size(), first + pageSize);
  std::vector<std::string> lines{"Bans " + std::to_string(first + 1) + "-" + std::to_string(last) + " of " +
                                 std::to_string(entries.size()) + " (page " + std::to_string(page) + " of " +
                                 std::to_string(pages) + "):"};
  for (size_t i = first; i < last; ++i) lines.push_back(FormatBanLine(i + 1, entries[i], now));
  return lines;
}

std::vector<std::string> FormatBansFind(const BanDocument& doc, std::string_view address, const int32_t (&octets)[4],
                                        int64_t now) {
  std::vector<std::string> found;
  const std::vector<BanDocEntry>& entries = doc.Entries();
  // Every entry is tested, so overlapping entries are all listed, each under its place in the list
  // from 1.
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Bans(octets, now)) found.push_back(FormatBanLine(i + 1, entries[i], now));
  }
  if (found.empty()) return {std::string(address) + " is not banned."};
  // The heading goes in front once the count is known.
  found.insert(found.begin(), std::string(address) + " is banned by " + std::to_string(found.size()) +
                                  (found.size() == 1 ? " entry:" : " entries:"));
  return found;
}

std::string ConfirmLoopbackText(std::string_view target) {
  return "A ban of " + std::string(target) +
         " holds 127.0.0.1 and locks out this machine's own tests and tools; to ban it all the same, repeat the "
         "command with confirm at its end.";
}

std::string AskLoopbackText(std::string_view target) {
  return "A ban of " + std::string(target) +
         " holds 127.0.0.1 and locks out this machine's own tests and tools. Ban it all the same?";
}

}  // namespace admin
