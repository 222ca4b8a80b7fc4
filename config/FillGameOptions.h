// FillGameOptions: turns the options read from a configuration into the
// engine's record. Pure function of its inputs; keeps nothing.
#pragma once

#include "config/GameOptions.h"
#include "config/ServerOptions.h"

namespace config {

// Fills a zero-filled record from the options. An unknown game type writes
// nothing (the record's gameType stays 0). Texts longer than their fields
// are cut (names to 63 characters, passwords to 15); empty map names are
// skipped; at most 32 maps and the first 32 score pairs in ascending class
// order are taken. Fields the game type does not use stay zero.
void FillGameOptions(const ServerOptions& options, GameOptions& record);

}  // namespace config
