/*
 * Copies the used fields out of the host's game options record by fixed byte offsets. Integers are
 * read little-endian, and text is read up to each field's size without needing a NUL.
 */
#include "kormsim/GameRecord.h"

#include <cmath>
#include <cstring>

namespace kormsim {
namespace {

constexpr std::size_t kServerNameAt = 0;
constexpr std::size_t kGameTypeAt = 96;
constexpr std::size_t kPortAt = 124;
constexpr std::size_t kMaxTotalPlayersAt = 133;
constexpr std::size_t kTimeLimitAt = 144;
constexpr std::size_t kMapNamesAt = 156;
constexpr std::size_t kMapSlotSize = 64;
constexpr std::size_t kMapCountAt = 2204;
// Longer than any level time an operator sets (a year); beyond it is garbage.
constexpr double kLongestTimeLimit = 365.0 * 24 * 3600;

uint32_t ReadU32(const uint8_t* p) {
  return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}

std::string ReadText(const uint8_t* p, std::size_t field) {
  const char* text = reinterpret_cast<const char*>(p);
  return std::string(text, strnlen(text, field));
}

}  // namespace

std::optional<GameRecord> GameRecord::Decode(const void* record, std::size_t size) {
  if (record == nullptr || size != kGameRecordSize) return std::nullopt;
  const auto* bytes = static_cast<const uint8_t*>(record);
  GameRecord out;
  out.serverName = ReadText(bytes + kServerNameAt, 64);
  out.gameType = static_cast<int32_t>(ReadU32(bytes + kGameTypeAt));
  // Two bytes, low first: 0x39 then 0x30 give port 12345.
  out.port = static_cast<uint16_t>(bytes[kPortAt] | bytes[kPortAt + 1] << 8);
  // A single byte, so 0 to 255.
  out.maxTotalPlayers = bytes[kMaxTotalPlayersAt];

  const uint32_t bits = ReadU32(bytes + kTimeLimitAt);
  float limit = 0;
  static_assert(sizeof limit == sizeof bits);
  // The four bytes are a float's bit pattern. memcpy reinterprets them without breaking aliasing
  // rules.
  std::memcpy(&limit, &bits, sizeof limit);
  if (std::isfinite(limit) && limit > 0 && limit <= kLongestTimeLimit) out.timeLimitSeconds = limit;

  // A count byte above 32 is clamped, so at most 32 slots of 64 bytes are read.
  const std::size_t count = bytes[kMapCountAt] < kMaxMaps ? bytes[kMapCountAt] : kMaxMaps;
  for (std::size_t i = 0; i < count; ++i) {
    out.maps.push_back(ReadText(bytes + kMapNamesAt + kMapSlotSize * i, kMapSlotSize));
  }
  return out;
}

}  // namespace kormsim
