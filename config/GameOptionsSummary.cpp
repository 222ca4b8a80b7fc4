/*
 * Writes a game options record as "name: value" lines, reading every field through the GameOptions
 * accessors and passing both passwords through MaskedPassword. Single-byte fields go through N so
 * the stream prints numbers rather than characters. After the plain fields come the non-empty map
 * slots, the score pairs up to the last non-zero one, and the level list rows from LevelItems. The
 * record is only read.
 */
#include "config/GameOptionsSummary.h"

#include <ostream>

#include "config/GameTypes.h"
#include "config/ServerOptions.h"

namespace config {

// Empty is tested before the default. Any other text shows only its size in bytes, so "abc" gives
// "(set, 3 characters)".
std::string MaskedPassword(const std::string& password) {
  if (password.empty()) return "(empty)";
  // Saying so tells nothing the build settings do not.
  if (password == DefaultPassword()) return "(the built-in default)";
  // Exactly one byte takes the singular "character".
  return "(set, " + std::to_string(password.size()) + (password.size() == 1 ? " character)" : " characters)");
}

namespace {

// Bytes as numbers, not characters.
int N(uint8_t v) { return v; }

}  // namespace

// gameType is printed both as its number and as GameTypeName's text, so an out-of-range code still
// shows its value beside "Unknown".
void WriteGameOptionsSummary(const GameOptions& r, std::ostream& out) {
  out << "serverName: " << r.ServerName() << '\n'
      << "password: " << MaskedPassword(r.Password()) << '\n'
      << "scPassword: " << MaskedPassword(r.ScPassword()) << '\n'
      << "gameType: " << r.GameType() << " (" << GameTypeName(r.GameType()) << ")\n"
      << "filled: " << r.Filled() << '\n'
      << "locked: " << r.Locked() << '\n'
      << "dedicated: " << r.Dedicated() << '\n'
      << "lanConnection: " << r.LanConnection() << '\n'
      << "port: " << r.Port() << '\n'
      << "bandwidth: " << r.Bandwidth() << '\n'
      << "maxTotalPlayers: " << N(r.MaxTotalPlayers()) << '\n'
      << "maxPlayers: " << N(r.MaxPlayers(0)) << ' ' << N(r.MaxPlayers(1)) << ' ' << N(r.MaxPlayers(2)) << ' '
      << N(r.MaxPlayers(3)) << '\n'
      << "fragLimit: " << N(r.FragLimit()) << '\n'
      << "scoreLimit: " << r.ScoreLimit() << '\n'
      << "timeLimitSeconds: " << r.TimeLimitSeconds() << '\n'
      << "roundLimit: " << N(r.RoundLimit()) << '\n'
      << "lifecycle: " << r.Lifecycle() << '\n'
      << "hunterRace: " << N(r.HunterRace()) << '\n'
      << "preyRace: " << N(r.PreyRace()) << '\n'
      << "hunterRatio: " << N(r.HunterRatio()) << '\n'
      << "survivorRace: " << N(r.SurvivorRace()) << '\n'
      << "mutateRace: " << N(r.MutateRace()) << '\n'
      << "defenderRace: " << N(r.DefenderRace()) << '\n'
      << "defenderLives: " << N(r.DefenderLives()) << '\n'
      << "attackerRace: " << N(r.AttackerRace()) << '\n'
      << "attackerLives: " << N(r.AttackerLives()) << '\n'
      << "speed: " << r.Speed() << '\n'
      << "respawnSpeed: " << r.RespawnSpeed() << '\n'
      << "damageScale: " << r.DamageScale() << '\n'
      << "locationDamage: " << r.LocationDamage() << '\n'
      << "friendlyFire: " << r.FriendlyFire() << '\n'
      << "friendlyNames: " << r.FriendlyNames() << '\n'
      << "maskLoss: " << r.MaskLoss() << '\n'
      << "classWeapons: " << r.ClassWeapons() << '\n'
      << "exosuit: " << N(r.Exosuit()) << '\n'
      << "queenMolt: " << N(r.QueenMolt()) << '\n'
      << "mapCount: " << N(r.MapCount()) << '\n';
  // All 32 slots are walked whatever mapCount says, so a name stored past mapCount still appears
  // here, while the level list below stops at mapCount.
  for (int slot = 0; slot < GameOptions::kMapSlots; ++slot) {
    const std::string name = r.MapName(slot);
    if (!name.empty()) out << "map " << slot << ": " << name << '\n';
  }
  // The record has no pair count; trailing (0, 0) positions are unused.
  int used = GameOptions::kScorePairs;
  while (used > 0 && r.ScoreClass(used - 1) == 0 && r.ScoreValue(used - 1) == 0) --used;
  // Example: pairs (5,10), (0,0), (7,0) followed by zeros give used = 3, because (7,0) is not both
  // zero. The (0,0) gap at position 1 is still printed.
  out << "score pairs: " << used << '\n';
  for (int pos = 0; pos < used; ++pos) {
    out << "score " << pos << ": class " << r.ScoreClass(pos) << " = " << N(r.ScoreValue(pos)) << '\n';
  }
  // LevelItems caps the walk at mapCount (at most 32) and skips empty names, so this count can
  // differ from the map lines above.
  const std::vector<std::string> items = LevelItems(r);
  out << "level list: " << items.size() << '\n';
  for (const std::string& item : items) out << "  " << item << '\n';
}

}  // namespace config
