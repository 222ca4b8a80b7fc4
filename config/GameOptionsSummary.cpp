#include "config/GameOptionsSummary.h"

#include <ostream>

#include "config/GameTypes.h"
#include "config/ServerOptions.h"

std::string MaskedPassword(const std::string& password) {
  if (password.empty()) return "(empty)";
  // Saying so tells nothing the build settings do not.
  if (password == DefaultPassword()) return "(the built-in default)";
  return "(set, " + std::to_string(password.size()) + (password.size() == 1 ? " character)" : " characters)");
}

namespace {

// Bytes as numbers, not characters.
int N(uint8_t v) { return v; }

}  // namespace

void WriteGameOptionsSummary(const GameOptions& r, std::ostream& out) {
  out << "serverName: " << r.serverName() << '\n'
      << "password: " << MaskedPassword(r.password()) << '\n'
      << "scPassword: " << MaskedPassword(r.scPassword()) << '\n'
      << "gameType: " << r.gameType() << " (" << GameTypeName(r.gameType()) << ")\n"
      << "filled: " << r.filled() << '\n'
      << "locked: " << r.locked() << '\n'
      << "dedicated: " << r.dedicated() << '\n'
      << "lanConnection: " << r.lanConnection() << '\n'
      << "port: " << r.port() << '\n'
      << "bandwidth: " << r.bandwidth() << '\n'
      << "maxTotalPlayers: " << N(r.maxTotalPlayers()) << '\n'
      << "maxPlayers: " << N(r.maxPlayers(0)) << ' ' << N(r.maxPlayers(1)) << ' ' << N(r.maxPlayers(2)) << ' '
      << N(r.maxPlayers(3)) << '\n'
      << "fragLimit: " << N(r.fragLimit()) << '\n'
      << "scoreLimit: " << r.scoreLimit() << '\n'
      << "timeLimitSeconds: " << r.timeLimitSeconds() << '\n'
      << "roundLimit: " << N(r.roundLimit()) << '\n'
      << "lifecycle: " << r.lifecycle() << '\n'
      << "hunterRace: " << N(r.hunterRace()) << '\n'
      << "preyRace: " << N(r.preyRace()) << '\n'
      << "hunterRatio: " << N(r.hunterRatio()) << '\n'
      << "survivorRace: " << N(r.survivorRace()) << '\n'
      << "mutateRace: " << N(r.mutateRace()) << '\n'
      << "defenderRace: " << N(r.defenderRace()) << '\n'
      << "defenderLives: " << N(r.defenderLives()) << '\n'
      << "attackerRace: " << N(r.attackerRace()) << '\n'
      << "attackerLives: " << N(r.attackerLives()) << '\n'
      << "speed: " << r.speed() << '\n'
      << "respawnSpeed: " << r.respawnSpeed() << '\n'
      << "damageScale: " << r.damageScale() << '\n'
      << "locationDamage: " << r.locationDamage() << '\n'
      << "friendlyFire: " << r.friendlyFire() << '\n'
      << "friendlyNames: " << r.friendlyNames() << '\n'
      << "maskLoss: " << r.maskLoss() << '\n'
      << "classWeapons: " << r.classWeapons() << '\n'
      << "exosuit: " << N(r.exosuit()) << '\n'
      << "queenMolt: " << N(r.queenMolt()) << '\n'
      << "mapCount: " << N(r.mapCount()) << '\n';
  for (int slot = 0; slot < GameOptions::kMapSlots; ++slot) {
    const std::string name = r.mapName(slot);
    if (!name.empty()) out << "map " << slot << ": " << name << '\n';
  }
  // The record has no pair count; trailing (0, 0) positions are unused.
  int used = GameOptions::kScorePairs;
  while (used > 0 && r.scoreClass(used - 1) == 0 && r.scoreValue(used - 1) == 0) --used;
  out << "score pairs: " << used << '\n';
  for (int pos = 0; pos < used; ++pos) {
    out << "score " << pos << ": class " << r.scoreClass(pos) << " = " << N(r.scoreValue(pos)) << '\n';
  }
  const std::vector<std::string> items = LevelItems(r);
  out << "level list: " << items.size() << '\n';
  for (const std::string& item : items) out << "  " << item << '\n';
}
