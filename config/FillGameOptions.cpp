/*
 * Copies ServerOptions into the engine's GameOptions record in a fixed sequence. First the shared
 * settings, then the non-empty map names packed into consecutive slots. Then the preferences and
 * the score pairs, and last the limits of the group that `gameType` selects. SelectedMaps gates
 * all of it: when it yields no list, the record is not touched.
 */
#include "config/FillGameOptions.h"

namespace config {

namespace {

// The file gives whole minutes in a byte and the record wants seconds as a float, e.g. 15 becomes
// 900.0f; the largest value, 255, becomes 15300.0f.
float MinutesToSeconds(uint8_t minutes) { return static_cast<float>(minutes) * 60.0f; }

void FillDeathmatch(const DeathmatchOptions& g, GameOptions& r) {
  r.SetMaxTotalPlayers(g.maxTotalPlayers);
  for (int slot = 0; slot < 4; ++slot) r.SetMaxPlayers(slot, g.maxPlayers[static_cast<size_t>(slot)]);
  r.SetFragLimit(g.fragLimit);
  r.SetScoreLimit(g.scoreLimit);
  r.SetTimeLimitSeconds(MinutesToSeconds(g.timeLimit));
  r.SetLifecycle(g.lifecycle);
}

void FillHunt(const HuntOptions& g, GameOptions& r) {
  r.SetMaxTotalPlayers(g.maxTotalPlayers);
  r.SetHunterRace(g.hunterRace);
  r.SetPreyRace(g.preyRace);
  r.SetHunterRatio(g.hunterRatio);
  r.SetFragLimit(g.fragLimit);
  r.SetTimeLimitSeconds(MinutesToSeconds(g.timeLimit));
}

void FillSurvivor(const SurvivorOptions& g, GameOptions& r) {
  r.SetMaxTotalPlayers(g.maxTotalPlayers);
  r.SetSurvivorRace(g.survivorRace);
  r.SetMutateRace(g.mutateRace);
  r.SetScoreLimit(g.scoreLimit);
  r.SetRoundLimit(g.roundLimit);
  r.SetTimeLimitSeconds(MinutesToSeconds(g.timeLimit));
}

// Shared by Overrun and Evac, which both hold OverrunOptions.
void FillOverrun(const OverrunOptions& g, GameOptions& r) {
  r.SetMaxTotalPlayers(g.maxTotalPlayers);
  r.SetRoundLimit(g.roundLimit);
  r.SetTimeLimitSeconds(MinutesToSeconds(g.timeLimit));
  r.SetDefenderRace(g.defenderRace);
  r.SetDefenderLives(g.defenderLives);
  r.SetAttackerRace(g.attackerRace);
  r.SetAttackerLives(g.attackerLives);
}

}  // namespace

void FillGameOptions(const ServerOptions& o, GameOptions& r) {
  const MapList* maps = o.SelectedMaps();
  // Nothing is written, so the record's game type stays 0, which LoadConfiguration reports as an
  // unknown game type.
  if (maps == nullptr) return;

  r.SetGameType(o.gameType);
  r.SetFilled(1);
  r.SetServerName(o.serverName.empty() ? kDefaultServerName : o.serverName);
  // An empty password would open the session to anyone: it never reaches
  // the engine.
  r.SetPassword(o.password.empty() ? DefaultPassword() : o.password);
  r.SetScPassword(o.scPassword.empty() ? DefaultPassword() : o.scPassword);
  // The cast keeps the low 16 bits, e.g. 70000 becomes 4464, which is the value the reader's
  // PortID warning names.
  r.SetPort(static_cast<uint16_t>(o.portId));
  r.SetBandwidth(o.bandwidth);
  r.SetLocked(o.locked);
  r.SetDedicated(o.dedicated);
  r.SetLanConnection(o.lanConnection);

  // The window's level list numbers its rows by map slot, so used slots
  // must be contiguous and non-empty.
  int count = 0;
  // Empty entries come from map keys that were empty or not a text. For example, {"A", "", "B"}
  // fills slot 0 with A and slot 1 with B, giving a count of 2.
  for (const std::string& name : *maps) {
    // Names beyond kMapSlots are dropped.
    if (count >= GameOptions::kMapSlots) break;
    if (name.empty()) continue;
    r.SetMapName(count, name);  // a name over 63 characters is cut to fit
    ++count;
  }
  r.SetMapCount(static_cast<uint8_t>(count));

  r.SetSpeed(o.speed);
  r.SetRespawnSpeed(o.respawnSpeed);
  r.SetDamageScale(o.damageScale);
  r.SetLocationDamage(o.locationDamage);
  r.SetFriendlyFire(o.friendlyFire);
  r.SetFriendlyNames(o.friendlyNames);
  r.SetMaskLoss(o.maskLoss);
  r.SetClassWeapons(o.classWeapons);
  r.SetExosuit(o.exosuit);
  r.SetQueenMolt(o.queenMolt);

  int pos = 0;
  // std::map walks class numbers in ascending order, so the pairs kept are the kScorePairs lowest,
  // as the reader's drop warning says.
  for (const auto& [classNumber, score] : o.classScores) {
    if (pos >= GameOptions::kScorePairs) break;
    r.SetScorePair(pos++, classNumber, score);
  }

  // Team Deathmatch uses the Deathmatch filler with its own group's values.
  switch (static_cast<GameTypeCode>(o.gameType)) {
    case GameTypeCode::kDeathmatch:
      FillDeathmatch(o.deathmatch, r);
      break;
    case GameTypeCode::kTeamDeathmatch:
      FillDeathmatch(o.teamDeathmatch, r);
      break;
    case GameTypeCode::kHunt:
      FillHunt(o.hunt, r);
      break;
    case GameTypeCode::kSurvivor:
      FillSurvivor(o.survivor, r);
      break;
    case GameTypeCode::kOverrun:
      FillOverrun(o.overrun, r);
      break;
    case GameTypeCode::kEvac:
      FillOverrun(o.evac, r);
      break;
  }
}

}  // namespace config
