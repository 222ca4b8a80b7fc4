/*
 * Supplies the build-set default password, the Evacuation defaults and the lookup of the map list
 * that a game type selects.
 */
#include "config/ServerOptions.h"

namespace config {

#ifndef KORM_DEFAULT_PASSWORD
#error "KORM_DEFAULT_PASSWORD must be set by the build"
#endif

// The #error above makes the build fail without the macro, so there is no runtime fallback.
const char* DefaultPassword() { return KORM_DEFAULT_PASSWORD; }

// Starts from Overrun's member defaults and changes four of them; maxTotalPlayers, defenderLives
// and maps keep Overrun's values.
OverrunOptions OverrunOptions::EvacDefaults() {
  OverrunOptions evac;
  evac.roundLimit = 10;
  evac.timeLimit = 2;
  evac.defenderRace = 1;
  evac.attackerLives = 3;
  return evac;
}

const MapList* ServerOptions::SelectedMaps() const {
  switch (static_cast<GameTypeCode>(gameType)) {
    case GameTypeCode::kDeathmatch:
      return &deathmatch.maps;
    case GameTypeCode::kTeamDeathmatch:
      return &teamDeathmatch.maps;
    case GameTypeCode::kHunt:
      return &hunt.maps;
    case GameTypeCode::kSurvivor:
      return &survivor.maps;
    case GameTypeCode::kOverrun:
      return &overrun.maps;
    case GameTypeCode::kEvac:
      return &evac.maps;
  }
  // A gameType outside 1..6 survives the cast as its number, matches no case and reaches this
  // null.
  return nullptr;
}

}  // namespace config
