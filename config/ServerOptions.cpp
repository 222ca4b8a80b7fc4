#include "config/ServerOptions.h"

#ifndef KORM_DEFAULT_PASSWORD
#error "KORM_DEFAULT_PASSWORD must be set by the build"
#endif

const char* DefaultPassword() { return KORM_DEFAULT_PASSWORD; }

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
    case GameTypeCode::Deathmatch: return &deathmatch.maps;
    case GameTypeCode::TeamDeathmatch: return &teamDeathmatch.maps;
    case GameTypeCode::Hunt: return &hunt.maps;
    case GameTypeCode::Survivor: return &survivor.maps;
    case GameTypeCode::Overrun: return &overrun.maps;
    case GameTypeCode::Evac: return &evac.maps;
  }
  return nullptr;
}
