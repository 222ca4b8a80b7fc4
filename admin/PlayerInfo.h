// The per-player record of the player table and the per-client connection
// slot. Both are plain values: copying copies every field, and the fixed
// character fields are only ever filled through CopyField, so a long text is
// cut to fit and never written past its field.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "admin/FixedText.h"
#include "platform/os/WallClock.h"

namespace admin {

// A local wall-clock time, as the caller read it from its clock (the admin
// units never read a clock themselves).
using LocalTime = platform::LocalTime;

// Names longer than this are cut; the field has room for more, but the shell
// sends names of at most this length and stored logs rely on it.
inline constexpr size_t kMaxPlayerNameChars = 29;

struct CPlayerInfo {
  int32_t clientId = -1;
  char name[32] = {};
  int32_t kills = 0;
  int32_t score = 0;
  int32_t lives = 0;
  char dotColour = 0;
  char dotOutlined = 0;
  int64_t joinTime = 0;  // seconds since 1970

  // Keeps at most kMaxPlayerNameChars characters of `text`.
  void SetName(std::string_view text) { CopyField(name, text.substr(0, std::min(text.size(), kMaxPlayerNameChars))); }
  std::string_view Name() const { return FieldText(name); }
};

struct ConnectionSlot {
  uint8_t pendingLog = 0;  // 1 from capture until the IP log entry is written
  char address[23] = {};   // "%d.%d.%d.%d", cut to 22 characters
  int32_t octets[4] = {};
  int32_t port = 0;
  LocalTime connectTime{};

  std::string_view Address() const { return FieldText(address); }
};

inline constexpr size_t kSlotCount = 16;
using ConnectionSlots = std::array<ConnectionSlot, kSlotCount>;

// The slot of client id n is entry n - 1; ids outside 1..16 have no slot and
// must never be used as an index.
inline std::optional<size_t> SlotIndexForClient(int32_t clientId) {
  if (clientId < 1 || clientId > static_cast<int32_t>(kSlotCount)) return std::nullopt;
  return static_cast<size_t>(clientId - 1);
}

}  // namespace admin
