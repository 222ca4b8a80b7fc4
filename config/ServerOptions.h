// ServerOptions: every setting of one server configuration with its built-in
// defaults. A start creates a fresh one, the configuration reader fills it,
// FillGameOptions turns it into the engine's record, and it is dropped.
//
// Plain value type: it owns its texts, map lists and score table; copying
// copies them. No locking: it lives on the thread that runs the start.
// Texts are std::string; the reader keeps serverName to at most
// kServerNameMax characters and the passwords to kPasswordMax characters,
// and FillGameOptions cuts them again, so nothing ever runs past a record field.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace config {

// The value of ServerOptions::gameType and of the record's gameType field.
enum class GameTypeCode : uint8_t {
  kDeathmatch = 1,
  kTeamDeathmatch = 2,
  kHunt = 3,
  kSurvivor = 4,
  kOverrun = 5,
  kEvac = 6,
};

// The password used when a configuration leaves one empty; set by the build.
const char* DefaultPassword();

// The session's name when a configuration gives none (or an empty one).
inline constexpr const char* kDefaultServerName = "Kormoth 2";

// Longest texts the 64-byte and 16-byte record fields can hold.
inline constexpr size_t kServerNameMax = 63;
inline constexpr size_t kPasswordMax = 15;
// The reader never takes more map names per game type than this.
inline constexpr int kMaxMaps = 32;

using MapList = std::vector<std::string>;

struct DeathmatchOptions {
  uint8_t maxTotalPlayers = 8;
  std::array<uint8_t, 4> maxPlayers = {4, 4, 4, 4};
  uint8_t fragLimit = 20;
  uint16_t scoreLimit = 500;
  uint8_t timeLimit = 15;  // minutes
  uint8_t lifecycle = 0;
  MapList maps;

  bool operator==(const DeathmatchOptions&) const = default;
};

struct HuntOptions {
  uint8_t maxTotalPlayers = 8;
  uint8_t fragLimit = 20;
  uint8_t timeLimit = 15;  // minutes
  uint8_t hunterRace = 2;
  uint8_t preyRace = 1;
  uint8_t hunterRatio = 2;
  MapList maps;

  bool operator==(const HuntOptions&) const = default;
};

struct SurvivorOptions {
  uint8_t maxTotalPlayers = 8;
  uint16_t scoreLimit = 1500;
  uint8_t roundLimit = 5;
  uint8_t timeLimit = 5;  // minutes
  uint8_t survivorRace = 1;
  uint8_t mutateRace = 0;
  MapList maps;

  bool operator==(const SurvivorOptions&) const = default;
};

// Overrun and Evacuation share the shape but not the defaults; the
// default member values are Overrun's, EvacDefaults() gives Evacuation's.
struct OverrunOptions {
  uint8_t maxTotalPlayers = 8;
  uint8_t roundLimit = 5;
  uint8_t timeLimit = 5;  // minutes
  uint8_t defenderRace = 3;
  uint8_t defenderLives = 1;
  uint8_t attackerRace = 0;
  uint8_t attackerLives = 2;
  MapList maps;

  bool operator==(const OverrunOptions&) const = default;

  static OverrunOptions EvacDefaults();
};

struct ServerOptions {
  std::string serverName = kDefaultServerName;
  std::string password = DefaultPassword();
  std::string scPassword = DefaultPassword();
  uint8_t gameType = static_cast<uint8_t>(GameTypeCode::kDeathmatch);
  int32_t portId = 27888;
  int32_t bandwidth = 16000;
  int32_t locked = 0;
  int32_t dedicated = 0;
  int32_t lanConnection = 0;
  float speed = 1.0f;
  float respawnSpeed = 1.0f;
  float damageScale = 1.0f;
  int32_t locationDamage = 1;
  int32_t friendlyFire = 1;
  int32_t friendlyNames = 0;
  int32_t maskLoss = 1;
  int32_t classWeapons = 0;
  uint8_t exosuit = 0;
  uint8_t queenMolt = 0;
  // Class number -> score; one entry per class, walked in ascending order.
  std::map<int32_t, uint8_t> classScores;
  DeathmatchOptions deathmatch;
  DeathmatchOptions teamDeathmatch;
  HuntOptions hunt;
  SurvivorOptions survivor;
  OverrunOptions overrun;
  OverrunOptions evac = OverrunOptions::EvacDefaults();

  // The map list of the group that gameType names; null for an unknown type.
  const MapList* SelectedMaps() const;

  bool operator==(const ServerOptions&) const = default;
};

}  // namespace config
