#include "platform/frontend/headless/PlayerLines.h"

#include <set>

namespace window {
namespace {

// The cell starts with the name; a row whose name has not come yet shows
// the address part alone.
bool NameKnown(const std::string& cell) { return !cell.empty() && !cell.starts_with(" - ["); }

std::string Line(const char* what, const std::string& cell, intptr_t id) {
  return std::string(what) + ": " + cell + " (id " + std::to_string(id) + ")";
}

}  // namespace

std::vector<std::string> PlayerLines::Update(const std::vector<Row>& rows) {
  std::vector<std::string> lines;
  std::set<intptr_t> present;
  for (const Row& row : rows) {
    if (row.clientId != 0) present.insert(row.clientId);
  }
  for (auto it = announced_.begin(); it != announced_.end();) {
    if (present.count(it->first) != 0) {
      ++it;
      continue;
    }
    lines.push_back(Line("left", it->second, it->first));
    it = announced_.erase(it);
  }
  for (const Row& row : rows) {
    if (row.clientId == 0 || !NameKnown(row.cell)) continue;
    auto [it, added] = announced_.try_emplace(row.clientId, row.cell);
    if (added) {
      lines.push_back(Line("joined", row.cell, row.clientId));
    } else {
      it->second = row.cell;  // a later rename is what its leave names
    }
  }
  return lines;
}

}  // namespace window
