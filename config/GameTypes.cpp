/*
 * Turns a game type code into its string-table name, and map names into level list rows, which
 * LevelItems collects from a record's first mapCount slots.
 */
#include "config/GameTypes.h"

#include <algorithm>

#include "res/StringTable.h"

namespace config {

std::string GameTypeName(int32_t code) {
  // Codes 1..6 read consecutive ids from kIdsGameTypeFirst, so code 3 reads kIdsGameTypeFirst + 2.
  if (code >= 1 && code <= 6) return res::LoadStringOrEmpty(res::kIdsGameTypeFirst + code - 1);
  return res::LoadStringOrEmpty(res::kIdsGameTypeUnknown);
}

std::string LevelItemText(std::string_view mapName) {
  constexpr size_t kPrefix = 13;
  if (mapName.size() <= kPrefix) return {};
  return std::string(mapName.substr(kPrefix));
}

std::vector<std::string> LevelItems(const GameOptions& record) {
  std::vector<std::string> items;
  const int count = std::min<int>(record.MapCount(), GameOptions::kMapSlots);
  for (int slot = 0; slot < count; ++slot) {
    std::string name = record.MapName(slot);
    if (!name.empty()) items.push_back(LevelItemText(name));
  }
  return items;
}

}  // namespace config
