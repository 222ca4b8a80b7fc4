#include "config/GameTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace config_test {

namespace {

TEST(GameTypeName, NamesEachCodeAndUnknown) {
  const struct {
    int code;
    const char* name;
  } cases[] = {{1, "Deathmatch"}, {2, "Team Deathmatch"}, {3, "Hunt"},    {4, "Survivor"}, {5, "Overrun"},
               {6, "Evacuation"}, {0, "Unknown"},         {7, "Unknown"}, {-1, "Unknown"}, {258, "Unknown"}};
  for (const auto& c : cases) EXPECT_EQ(config::GameTypeName(c.code), c.name) << c.code;
}

TEST(LevelItemText, DropsTheFirst13CharactersWhateverTheyAre) {
  const struct {
    const char* map;
    const char* item;
  } cases[] = {
      {"Worlds\\Multi\\DM\\Tower", "DM\\Tower"},
      {"Custom\\Levels\\Arena", "\\Arena"},
      {"Worlds\\Multi\\", ""},    // exactly 13
      {"Worlds\\Multi\\X", "X"},  // 14
      {"Short", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(config::LevelItemText(c.map), c.item) << c.map;
}

TEST(LevelItems, OneRowPerUsedSlotWithANameInSlotOrder) {
  config::GameOptions record;
  record.SetMapName(0, "Worlds\\Multi\\DM\\Tower");
  record.SetMapName(1, "Worlds\\Multi\\DM\\Docks");
  record.SetMapName(2, "Tiny");  // a short name still gives a row, an empty one
  record.SetMapName(3, "Worlds\\Multi\\DM\\Unused");
  record.SetMapCount(3);
  EXPECT_EQ(config::LevelItems(record), (std::vector<std::string>{"DM\\Tower", "DM\\Docks", ""}));

  // A record written by someone else may hold an empty used slot or a count
  // beyond the slots; neither gives a row or reads past the map table.
  config::GameOptions odd;
  odd.SetMapName(1, "Worlds\\Multi\\B");
  odd.SetMapName(31, "Worlds\\Multi\\Last");
  odd.SetMapCount(200);
  EXPECT_EQ(config::LevelItems(odd), (std::vector<std::string>{"B", "Last"}));

  EXPECT_TRUE(config::LevelItems(config::GameOptions{}).empty());
}

}  // namespace

}  // namespace config_test
