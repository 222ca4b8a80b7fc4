#include "config/FillGameOptions.h"

namespace {

float MinutesToSeconds(uint8_t minutes) { return static_cast<float>(minutes) * 60.0f; }

void FillDeathmatch(const DeathmatchOptions& g, GameOptions& r) {
  r.setMaxTotalPlayers(g.maxTotalPlayers);
  for (int slot = 0; slot < 4; ++slot) r.setMaxPlayers(slot, g.maxPlayers[static_cast<size_t>(slot)]);
  r.setFragLimit(g.fragLimit);
  r.setScoreLimit(g.scoreLimit);
  r.setTimeLimitSeconds(MinutesToSeconds(g.timeLimit));
  r.setLifecycle(g.lifecycle);
}

void FillHunt(const HuntOptions& g, GameOptions& r) {
  r.setMaxTotalPlayers(g.maxTotalPlayers);
  r.setHunterRace(g.hunterRace);
  r.setPreyRace(g.preyRace);
  r.setHunterRatio(g.hunterRatio);
  r.setFragLimit(g.fragLimit);
  r.setTimeLimitSeconds(MinutesToSeconds(g.timeLimit));
}

void FillSurvivor(const SurvivorOptions& g, GameOptions& r) {
  r.setMaxTotalPlayers(g.maxTotalPlayers);
  r.setSurvivorRace(g.survivorRace);
  r.setMutateRace(g.mutateRace);
  r.setScoreLimit(g.scoreLimit);
  r.setRoundLimit(g.roundLimit);
  r.setTimeLimitSeconds(MinutesToSeconds(g.timeLimit));
}

void FillOverrun(const OverrunOptions& g, GameOptions& r) {
  r.setMaxTotalPlayers(g.maxTotalPlayers);
  r.setRoundLimit(g.roundLimit);
  r.setTimeLimitSeconds(MinutesToSeconds(g.timeLimit));
  r.setDefenderRace(g.defenderRace);
  r.setDefenderLives(g.defenderLives);
  r.setAttackerRace(g.attackerRace);
  r.setAttackerLives(g.attackerLives);
}

}  // namespace

void FillGameOptions(const ServerOptions& o, GameOptions& r) {
  const MapList* maps = o.SelectedMaps();
  if (maps == nullptr) return;

  r.setGameType(o.gameType);
  r.setFilled(1);
  r.setServerName(o.serverName.empty() ? kDefaultServerName : o.serverName);
  // An empty password would open the session to anyone: it never reaches
  // the engine.
  r.setPassword(o.password.empty() ? DefaultPassword() : o.password);
  r.setScPassword(o.scPassword.empty() ? DefaultPassword() : o.scPassword);
  r.setPort(static_cast<uint16_t>(o.portId));
  r.setBandwidth(o.bandwidth);
  r.setLocked(o.locked);
  r.setDedicated(o.dedicated);
  r.setLanConnection(o.lanConnection);

  // The window's level list numbers its rows by map slot, so used slots
  // must be contiguous and non-empty.
  int count = 0;
  for (const std::string& name : *maps) {
    if (count >= GameOptions::kMapSlots) break;
    if (name.empty()) continue;
    r.setMapName(count, name);  // a name over 63 characters is cut to fit
    ++count;
  }
  r.setMapCount(static_cast<uint8_t>(count));

  r.setSpeed(o.speed);
  r.setRespawnSpeed(o.respawnSpeed);
  r.setDamageScale(o.damageScale);
  r.setLocationDamage(o.locationDamage);
  r.setFriendlyFire(o.friendlyFire);
  r.setFriendlyNames(o.friendlyNames);
  r.setMaskLoss(o.maskLoss);
  r.setClassWeapons(o.classWeapons);
  r.setExosuit(o.exosuit);
  r.setQueenMolt(o.queenMolt);

  int pos = 0;
  for (const auto& [classNumber, score] : o.classScores) {
    if (pos >= GameOptions::kScorePairs) break;
    r.setScorePair(pos++, classNumber, score);
  }

  switch (static_cast<GameTypeCode>(o.gameType)) {
    case GameTypeCode::Deathmatch: FillDeathmatch(o.deathmatch, r); break;
    case GameTypeCode::TeamDeathmatch: FillDeathmatch(o.teamDeathmatch, r); break;
    case GameTypeCode::Hunt: FillHunt(o.hunt, r); break;
    case GameTypeCode::Survivor: FillSurvivor(o.survivor, r); break;
    case GameTypeCode::Overrun: FillOverrun(o.overrun, r); break;
    case GameTypeCode::Evac: FillOverrun(o.evac, r); break;
  }
}
