// See CommandHelpRows.h.
#include "app/CommandHelpRows.h"

namespace app {
namespace {

constexpr size_t kTextColumn = 23;  // as the key rows above it

// Appends `text` after `first` (which is at most kTextColumn wide), breaking
// at blanks so that no row passes kHelpRowWidth; continuation rows start at
// kTextColumn. A word longer than the room is cut into pieces.
void AddWrapped(std::vector<std::string>& rows, std::string first, const std::string& text) {
  first.resize(kTextColumn, ' ');
  std::string row = first;
  size_t at = 0;
  const size_t room = kHelpRowWidth - kTextColumn;
  while (at < text.size()) {
    size_t take = text.size() - at;
    if (take > room) {
      const size_t blank = text.rfind(' ', at + room);
      take = (blank != std::string::npos && blank > at) ? blank - at : room;
    }
    rows.push_back(row + text.substr(at, take));
    at += take;
    while (at < text.size() && text[at] == ' ') ++at;
    row.assign(kTextColumn, ' ');
  }
  if (text.empty()) rows.push_back(first);
}

}  // namespace

std::vector<std::string> HelpRows(const std::string& heading, const std::vector<std::string>& commands) {
  std::vector<std::string> rows{heading};
  for (const std::string& line : commands) {
    const size_t dash = line.find(" - ");
    const std::string usage = "  " + line.substr(0, dash);
    const std::string what = dash == std::string::npos ? "" : line.substr(dash + 3);
    if (usage.size() < kTextColumn) {
      AddWrapped(rows, usage, what);
    } else {
      // A long usage gets a row (or more) of its own; its text goes below.
      std::vector<std::string> usageRows;
      AddWrapped(usageRows, "", usage.substr(2));
      for (std::string& r : usageRows) r = "  " + r.substr(kTextColumn);
      rows.insert(rows.end(), usageRows.begin(), usageRows.end());
      if (!what.empty()) AddWrapped(rows, "", what);
    }
  }
  return rows;
}

}  // namespace app
