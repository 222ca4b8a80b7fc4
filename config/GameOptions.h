// GameOptions: the 2412-byte record that hands the configured game to the
// engine. The bytes are the contract: every field sits at a fixed offset,
// little-endian, padding zero, whatever the compiler or host byte order,
// because the record is kept as bytes and every accessor encodes or decodes
// its field in place.
//
// Plain value type (copyable), zero-filled on construction. Text setters cut
// the text to the field's size minus its terminator, so no write can reach
// the next field. One thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class GameOptions {
 public:
  static constexpr size_t kSize = 2412;
  static constexpr int kMapSlots = 32;
  static constexpr int kScorePairs = 32;
  static constexpr size_t kMapNameSize = 64;

  // Field offsets within the record.
  enum Offset : size_t {
    kServerName = 0,      // char[64]
    kPassword = 64,       // char[16]
    kScPassword = 80,     // char[16]
    kGameType = 96,       // int32
    kFilled = 100,        // int32, 1 after a fill
    kReserved104 = 104,   // int32
    kLocked = 108,        // int32
    kReserved112 = 112,   // int32
    kDedicated = 116,     // int32
    kLanConnection = 120, // int32
    kPort = 124,          // uint16
    kBandwidth = 128,     // int32
    kMaxTotalPlayers = 133,
    kMaxPlayers = 134,    // uint8[4]
    kFragLimit = 138,
    kScoreLimit = 140,    // uint16
    kTimeLimitSeconds = 144,  // float
    kRoundLimit = 148,
    kLifecycle = 152,     // int32
    kMapNames = 156,      // char[32][64]
    kMapCount = 2204,
    kHunterRace = 2205,
    kPreyRace = 2206,
    kHunterRatio = 2207,
    kSurvivorRace = 2208,
    kMutateRace = 2209,
    kDefenderRace = 2210,
    kDefenderLives = 2211,
    kAttackerRace = 2212,
    kAttackerLives = 2213,
    kSpeed = 2216,        // float
    kRespawnSpeed = 2220,
    kDamageScale = 2224,
    kLocationDamage = 2228,  // int32
    kFriendlyFire = 2232,
    kFriendlyNames = 2236,
    kMaskLoss = 2240,
    kClassWeapons = 2244,
    kExosuit = 2248,
    kQueenMolt = 2249,
    kScoreClasses = 2252,  // int32[32]
    kScoreValues = 2380,   // uint8[32]
  };

  GameOptions() { bytes_.fill(0); }

  const uint8_t* data() const { return bytes_.data(); }
  static constexpr size_t size() { return kSize; }
  const std::array<uint8_t, kSize>& bytes() const { return bytes_; }
  void Clear() { bytes_.fill(0); }

  // Texts (the part before the first NUL of the field).
  std::string serverName() const { return Text(kServerName, 64); }
  std::string password() const { return Text(kPassword, 16); }
  std::string scPassword() const { return Text(kScPassword, 16); }
  void setServerName(std::string_view s) { SetText(kServerName, 64, s); }
  void setPassword(std::string_view s) { SetText(kPassword, 16, s); }
  void setScPassword(std::string_view s) { SetText(kScPassword, 16, s); }

  int32_t gameType() const { return I32(kGameType); }
  void setGameType(int32_t v) { SetI32(kGameType, v); }
  int32_t filled() const { return I32(kFilled); }
  void setFilled(int32_t v) { SetI32(kFilled, v); }
  int32_t locked() const { return I32(kLocked); }
  void setLocked(int32_t v) { SetI32(kLocked, v); }
  int32_t dedicated() const { return I32(kDedicated); }
  void setDedicated(int32_t v) { SetI32(kDedicated, v); }
  int32_t lanConnection() const { return I32(kLanConnection); }
  void setLanConnection(int32_t v) { SetI32(kLanConnection, v); }
  uint16_t port() const { return U16(kPort); }
  void setPort(uint16_t v) { SetU16(kPort, v); }
  int32_t bandwidth() const { return I32(kBandwidth); }
  void setBandwidth(int32_t v) { SetI32(kBandwidth, v); }

  uint8_t maxTotalPlayers() const { return bytes_[kMaxTotalPlayers]; }
  void setMaxTotalPlayers(uint8_t v) { bytes_[kMaxTotalPlayers] = v; }
  uint8_t maxPlayers(int slot) const;  // slot 0..3
  void setMaxPlayers(int slot, uint8_t v);
  uint8_t fragLimit() const { return bytes_[kFragLimit]; }
  void setFragLimit(uint8_t v) { bytes_[kFragLimit] = v; }
  uint16_t scoreLimit() const { return U16(kScoreLimit); }
  void setScoreLimit(uint16_t v) { SetU16(kScoreLimit, v); }
  float timeLimitSeconds() const { return F32(kTimeLimitSeconds); }
  void setTimeLimitSeconds(float v) { SetF32(kTimeLimitSeconds, v); }
  uint8_t roundLimit() const { return bytes_[kRoundLimit]; }
  void setRoundLimit(uint8_t v) { bytes_[kRoundLimit] = v; }
  int32_t lifecycle() const { return I32(kLifecycle); }
  void setLifecycle(int32_t v) { SetI32(kLifecycle, v); }

  // Map slots 0..31; out-of-range slots read as empty and ignore writes.
  std::string mapName(int slot) const;
  void setMapName(int slot, std::string_view name);
  uint8_t mapCount() const { return bytes_[kMapCount]; }
  void setMapCount(uint8_t v) { bytes_[kMapCount] = v; }

  uint8_t hunterRace() const { return bytes_[kHunterRace]; }
  void setHunterRace(uint8_t v) { bytes_[kHunterRace] = v; }
  uint8_t preyRace() const { return bytes_[kPreyRace]; }
  void setPreyRace(uint8_t v) { bytes_[kPreyRace] = v; }
  uint8_t hunterRatio() const { return bytes_[kHunterRatio]; }
  void setHunterRatio(uint8_t v) { bytes_[kHunterRatio] = v; }
  uint8_t survivorRace() const { return bytes_[kSurvivorRace]; }
  void setSurvivorRace(uint8_t v) { bytes_[kSurvivorRace] = v; }
  uint8_t mutateRace() const { return bytes_[kMutateRace]; }
  void setMutateRace(uint8_t v) { bytes_[kMutateRace] = v; }
  uint8_t defenderRace() const { return bytes_[kDefenderRace]; }
  void setDefenderRace(uint8_t v) { bytes_[kDefenderRace] = v; }
  uint8_t defenderLives() const { return bytes_[kDefenderLives]; }
  void setDefenderLives(uint8_t v) { bytes_[kDefenderLives] = v; }
  uint8_t attackerRace() const { return bytes_[kAttackerRace]; }
  void setAttackerRace(uint8_t v) { bytes_[kAttackerRace] = v; }
  uint8_t attackerLives() const { return bytes_[kAttackerLives]; }
  void setAttackerLives(uint8_t v) { bytes_[kAttackerLives] = v; }

  float speed() const { return F32(kSpeed); }
  void setSpeed(float v) { SetF32(kSpeed, v); }
  float respawnSpeed() const { return F32(kRespawnSpeed); }
  void setRespawnSpeed(float v) { SetF32(kRespawnSpeed, v); }
  float damageScale() const { return F32(kDamageScale); }
  void setDamageScale(float v) { SetF32(kDamageScale, v); }
  int32_t locationDamage() const { return I32(kLocationDamage); }
  void setLocationDamage(int32_t v) { SetI32(kLocationDamage, v); }
  int32_t friendlyFire() const { return I32(kFriendlyFire); }
  void setFriendlyFire(int32_t v) { SetI32(kFriendlyFire, v); }
  int32_t friendlyNames() const { return I32(kFriendlyNames); }
  void setFriendlyNames(int32_t v) { SetI32(kFriendlyNames, v); }
  int32_t maskLoss() const { return I32(kMaskLoss); }
  void setMaskLoss(int32_t v) { SetI32(kMaskLoss, v); }
  int32_t classWeapons() const { return I32(kClassWeapons); }
  void setClassWeapons(int32_t v) { SetI32(kClassWeapons, v); }
  uint8_t exosuit() const { return bytes_[kExosuit]; }
  void setExosuit(uint8_t v) { bytes_[kExosuit] = v; }
  uint8_t queenMolt() const { return bytes_[kQueenMolt]; }
  void setQueenMolt(uint8_t v) { bytes_[kQueenMolt] = v; }

  // Score pair positions 0..31; out-of-range positions read 0, ignore writes.
  int32_t scoreClass(int pos) const;
  uint8_t scoreValue(int pos) const;
  void setScorePair(int pos, int32_t classNumber, uint8_t score);

 private:
  int32_t I32(size_t at) const;
  void SetI32(size_t at, int32_t v);
  uint16_t U16(size_t at) const;
  void SetU16(size_t at, uint16_t v);
  float F32(size_t at) const;
  void SetF32(size_t at, float v);
  std::string Text(size_t at, size_t fieldSize) const;
  void SetText(size_t at, size_t fieldSize, std::string_view s);

  std::array<uint8_t, kSize> bytes_;
};
