// The fields of the host's 2412-byte game options record that the stand-in
// engine plays with. Decoding copies them out, so the host's buffer is not
// kept. Fixed offsets; multi-byte values little-endian.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kormsim {

inline constexpr std::size_t kGameRecordSize = 2412;
inline constexpr std::size_t kMaxMaps = 32;

struct GameRecord {
  std::string serverName;
  int32_t gameType = 0;
  uint16_t port = 0;
  uint8_t maxTotalPlayers = 0;
  double timeLimitSeconds = 0;    // 0: no limit; NaN, negative or absurd values read as 0
  std::vector<std::string> maps;  // the used slots, in slot order

  // nullopt unless `size` is exactly kGameRecordSize and `record` is non-null.
  static std::optional<GameRecord> Decode(const void* record, std::size_t size);
};

}  // namespace kormsim
