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

namespace config {

class GameOptions {
 public:
  static constexpr size_t kSize = 2412;
  static constexpr int kMapSlots = 32;
  static constexpr int kScorePairs = 32;
  static constexpr size_t kMapNameSize = 64;

  // Field offsets within the record.
  enum Offset : size_t {
    kServerName = 0,       // char[64]
    kPassword = 64,        // char[16]
    kScPassword = 80,      // char[16]
    kGameType = 96,        // int32
    kFilled = 100,         // int32, 1 after a fill
    kReserved104 = 104,    // int32
    kLocked = 108,         // int32
    kReserved112 = 112,    // int32
    kDedicated = 116,      // int32
    kLanConnection = 120,  // int32
    kPort = 124,           // uint16
    kBandwidth = 128,      // int32
    kMaxTotalPlayers = 133,
    kMaxPlayers = 134,  // uint8[4]
    kFragLimit = 138,
    kScoreLimit = 140,        // uint16
    kTimeLimitSeconds = 144,  // float
    kRoundLimit = 148,
    kLifecycle = 152,  // int32
    kMapNames = 156,   // char[32][64]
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
    kSpeed = 2216,  // float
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
  static constexpr size_t Size() { return kSize; }
  const std::array<uint8_t, kSize>& Bytes() const { return bytes_; }
  void Clear() { bytes_.fill(0); }

  // Texts (the part before the first NUL of the field).
  std::string ServerName() const { return Text(kServerName, 64); }
  std::string Password() const { return Text(kPassword, 16); }
  std::string ScPassword() const { return Text(kScPassword, 16); }
  void SetServerName(std::string_view s) { SetText(kServerName, 64, s); }
  void SetPassword(std::string_view s) { SetText(kPassword, 16, s); }
  void SetScPassword(std::string_view s) { SetText(kScPassword, 16, s); }

  int32_t GameType() const { return I32(kGameType); }
  void SetGameType(int32_t v) { SetI32(kGameType, v); }
  int32_t Filled() const { return I32(kFilled); }
  void SetFilled(int32_t v) { SetI32(kFilled, v); }
  int32_t Locked() const { return I32(kLocked); }
  void SetLocked(int32_t v) { SetI32(kLocked, v); }
  int32_t Dedicated() const { return I32(kDedicated); }
  void SetDedicated(int32_t v) { SetI32(kDedicated, v); }
  int32_t LanConnection() const { return I32(kLanConnection); }
  void SetLanConnection(int32_t v) { SetI32(kLanConnection, v); }
  uint16_t Port() const { return U16(kPort); }
  void SetPort(uint16_t v) { SetU16(kPort, v); }
  int32_t Bandwidth() const { return I32(kBandwidth); }
  void SetBandwidth(int32_t v) { SetI32(kBandwidth, v); }

  uint8_t MaxTotalPlayers() const { return bytes_[kMaxTotalPlayers]; }
  void SetMaxTotalPlayers(uint8_t v) { bytes_[kMaxTotalPlayers] = v; }
  uint8_t MaxPlayers(int slot) const;  // slot 0..3
  void SetMaxPlayers(int slot, uint8_t v);
  uint8_t FragLimit() const { return bytes_[kFragLimit]; }
  void SetFragLimit(uint8_t v) { bytes_[kFragLimit] = v; }
  uint16_t ScoreLimit() const { return U16(kScoreLimit); }
  void SetScoreLimit(uint16_t v) { SetU16(kScoreLimit, v); }
  float TimeLimitSeconds() const { return F32(kTimeLimitSeconds); }
  void SetTimeLimitSeconds(float v) { SetF32(kTimeLimitSeconds, v); }
  uint8_t RoundLimit() const { return bytes_[kRoundLimit]; }
  void SetRoundLimit(uint8_t v) { bytes_[kRoundLimit] = v; }
  int32_t Lifecycle() const { return I32(kLifecycle); }
  void SetLifecycle(int32_t v) { SetI32(kLifecycle, v); }

  // Map slots 0..31; out-of-range slots read as empty and ignore writes.
  std::string MapName(int slot) const;
  void SetMapName(int slot, std::string_view name);
  uint8_t MapCount() const { return bytes_[kMapCount]; }
  void SetMapCount(uint8_t v) { bytes_[kMapCount] = v; }

  uint8_t HunterRace() const { return bytes_[kHunterRace]; }
  void SetHunterRace(uint8_t v) { bytes_[kHunterRace] = v; }
  uint8_t PreyRace() const { return bytes_[kPreyRace]; }
  void SetPreyRace(uint8_t v) { bytes_[kPreyRace] = v; }
  uint8_t HunterRatio() const { return bytes_[kHunterRatio]; }
  void SetHunterRatio(uint8_t v) { bytes_[kHunterRatio] = v; }
  uint8_t SurvivorRace() const { return bytes_[kSurvivorRace]; }
  void SetSurvivorRace(uint8_t v) { bytes_[kSurvivorRace] = v; }
  uint8_t MutateRace() const { return bytes_[kMutateRace]; }
  void SetMutateRace(uint8_t v) { bytes_[kMutateRace] = v; }
  uint8_t DefenderRace() const { return bytes_[kDefenderRace]; }
  void SetDefenderRace(uint8_t v) { bytes_[kDefenderRace] = v; }
  uint8_t DefenderLives() const { return bytes_[kDefenderLives]; }
  void SetDefenderLives(uint8_t v) { bytes_[kDefenderLives] = v; }
  uint8_t AttackerRace() const { return bytes_[kAttackerRace]; }
  void SetAttackerRace(uint8_t v) { bytes_[kAttackerRace] = v; }
  uint8_t AttackerLives() const { return bytes_[kAttackerLives]; }
  void SetAttackerLives(uint8_t v) { bytes_[kAttackerLives] = v; }

  float Speed() const { return F32(kSpeed); }
  void SetSpeed(float v) { SetF32(kSpeed, v); }
  float RespawnSpeed() const { return F32(kRespawnSpeed); }
  void SetRespawnSpeed(float v) { SetF32(kRespawnSpeed, v); }
  float DamageScale() const { return F32(kDamageScale); }
  void SetDamageScale(float v) { SetF32(kDamageScale, v); }
  int32_t LocationDamage() const { return I32(kLocationDamage); }
  void SetLocationDamage(int32_t v) { SetI32(kLocationDamage, v); }
  int32_t FriendlyFire() const { return I32(kFriendlyFire); }
  void SetFriendlyFire(int32_t v) { SetI32(kFriendlyFire, v); }
  int32_t FriendlyNames() const { return I32(kFriendlyNames); }
  void SetFriendlyNames(int32_t v) { SetI32(kFriendlyNames, v); }
  int32_t MaskLoss() const { return I32(kMaskLoss); }
  void SetMaskLoss(int32_t v) { SetI32(kMaskLoss, v); }
  int32_t ClassWeapons() const { return I32(kClassWeapons); }
  void SetClassWeapons(int32_t v) { SetI32(kClassWeapons, v); }
  uint8_t Exosuit() const { return bytes_[kExosuit]; }
  void SetExosuit(uint8_t v) { bytes_[kExosuit] = v; }
  uint8_t QueenMolt() const { return bytes_[kQueenMolt]; }
  void SetQueenMolt(uint8_t v) { bytes_[kQueenMolt] = v; }

  // Score pair positions 0..31; out-of-range positions read 0, ignore writes.
  int32_t ScoreClass(int pos) const;
  uint8_t ScoreValue(int pos) const;
  void SetScorePair(int pos, int32_t classNumber, uint8_t score);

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

}  // namespace config
