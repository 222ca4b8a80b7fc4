#include "config/GameTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(GameTypeName, NamesEachCodeAndUnknown) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{1, "Deathmatch"}, {2, "Team Deathmatch"}, {3, "Hunt"},    {4, "Survivor"}, {5, "Overrun"},
               {6, "Evacuation"}, {0, "Unknown"},         {7, "Unknown"}, {-1, "Unknown"}, {258, "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(GameTypeName(c.code), c.name) << c.code;
}

TEST(LevelItemText, DropsTheFirst13CharactersWhateverTheyAre) {
  const struct {
    const char* map;
    const char* item;
  } cases[] = {
      {"Worlds\\Multi\\DM\\Tower", "DM\\Tower"},
      {"Custom\\Levels\\Arena", "\\Arena"},
      {"Worlds\\Multi\\", ""},   // exactly 13
      {"Worlds\\Multi\\X", "X"}, // 14
      {"Short", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(LevelItemText(c.map), c.item) << c.map;
}

TEST(LevelItems, OneRowPerUsedSlotWithANameInSlotOrder) {
  GameOptions record;
  record.setMapName(0, "Worlds\\Multi\\DM\\Tower");
  record.setMapName(1, "Worlds\\Multi\\DM\\Docks");
  record.setMapName(2, "Tiny");  // a short name still gives a row, an empty one
  record.setMapName(3, "Worlds\\Multi\\DM\\Unused");
  record.setMapCount(3);
  EXPECT_EQ(LevelItems(record), (std::vector<std::string>{"DM\\Tower", "DM\\Docks", ""}));

  // A record written by someone else may hold an empty used slot or a count
  // beyond the slots; neither gives a row or reads past the map table.
  GameOptions odd;
  odd.setMapName(1, "Worlds\\Multi\\B");
  odd.setMapName(31, "Worlds\\Multi\\Last");
  odd.setMapCount(200);
  EXPECT_EQ(LevelItems(odd), (std::vector<std::string>{"B", "Last"}));

  EXPECT_TRUE(LevelItems(GameOptions{}).empty());
}

}  // namespace
