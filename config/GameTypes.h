// Game type names and the level list texts the console window shows.
// Pure functions over values; the names come from the string table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/GameOptions.h"

namespace config {

// Display name of a game type code: "Deathmatch" ... "Evacuation" for 1..6,
// "Unknown" for any other value.
std::string GameTypeName(int32_t code);

// A level list row for a map name: the name without its first 13
// characters (the length of "Worlds\Multi\"), whatever they are; empty
// when the name has 13 characters or fewer.
std::string LevelItemText(std::string_view mapName);

// The level list rows of a record: one per used map slot with a non-empty
// name, in slot order. A mapCount above 32 counts as 32.
std::vector<std::string> LevelItems(const GameOptions& record);

}  // namespace config
