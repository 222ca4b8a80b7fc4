/*
 * Gives typed access to the record's fixed byte array `bytes_`. Integers and floats are stored
 * little-endian whatever the host's order, and texts sit in fixed fields padded with NUL bytes.
 * Accessors that take a slot or position ignore indices out of range: getters return 0 or an empty
 * text, setters write nothing. The static_asserts at the end tie the field offsets to the record
 * size.
 */
#include "config/GameOptions.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace config {

int32_t GameOptions::I32(size_t at) const {
  uint32_t v = 0;
  // Builds the value from the highest byte down, so bytes 01 02 00 00 read as 0x0201, which is
  // 513.
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[at + static_cast<size_t>(i)];
  return static_cast<int32_t>(v);
}

void GameOptions::SetI32(size_t at, int32_t value) {
  uint32_t v = static_cast<uint32_t>(value);
  // Writes the lowest byte first, the mirror of I32.
  for (size_t i = 0; i < 4; ++i) bytes_[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

uint16_t GameOptions::U16(size_t at) const { return static_cast<uint16_t>(bytes_[at] | (bytes_[at + 1] << 8)); }

void GameOptions::SetU16(size_t at, uint16_t v) {
  bytes_[at] = static_cast<uint8_t>(v);
  bytes_[at + 1] = static_cast<uint8_t>(v >> 8);
}

// bit_cast moves the float's bits unchanged, so a value written by SetF32 reads back bit for bit.
float GameOptions::F32(size_t at) const { return std::bit_cast<float>(static_cast<uint32_t>(I32(at))); }

void GameOptions::SetF32(size_t at, float v) { SetI32(at, static_cast<int32_t>(std::bit_cast<uint32_t>(v))); }

std::string GameOptions::Text(size_t at, size_t fieldSize) const {
  const auto* begin = reinterpret_cast<const char*>(bytes_.data() + at);
  // The field may lack a terminator if someone else wrote the bytes; never
  // read past it.
  return std::string(begin, strnlen(begin, fieldSize));
}

void GameOptions::SetText(size_t at, size_t fieldSize, std::string_view s) {
  // Keep the text up to an embedded NUL, cut to leave room for the
  // terminator, and clear the rest so no stale bytes remain in the field.
  s = s.substr(0, std::min(s.find('\0'), fieldSize - 1));
  // The field is cleared before the copy, because clearing after it would erase the text. With a
  // 64-byte field, "abc" leaves 61 zero bytes after it, and a 70-character name keeps 63
  // characters plus a terminator.
  std::fill_n(bytes_.begin() + static_cast<std::ptrdiff_t>(at), fieldSize, uint8_t{0});
  std::memcpy(bytes_.data() + at, s.data(), s.size());
}

uint8_t GameOptions::MaxPlayers(int slot) const {
  // A slot outside 0 to 3 reads as 0 rather than touching a neighbouring field.
  if (slot < 0 || slot >= 4) return 0;
  return bytes_[kMaxPlayers + static_cast<size_t>(slot)];
}

void GameOptions::SetMaxPlayers(int slot, uint8_t v) {
  if (slot < 0 || slot >= 4) return;
  bytes_[kMaxPlayers + static_cast<size_t>(slot)] = v;
}

std::string GameOptions::MapName(int slot) const {
  if (slot < 0 || slot >= kMapSlots) return {};
  return Text(kMapNames + kMapNameSize * static_cast<size_t>(slot), kMapNameSize);
}

void GameOptions::SetMapName(int slot, std::string_view name) {
  if (slot < 0 || slot >= kMapSlots) return;
  SetText(kMapNames + kMapNameSize * static_cast<size_t>(slot), kMapNameSize, name);
}

int32_t GameOptions::ScoreClass(int pos) const {
  if (pos < 0 || pos >= kScorePairs) return 0;
  // Class numbers take 4 bytes each in one array; their scores take 1 byte each in a separate
  // array.
  return I32(kScoreClasses + 4 * static_cast<size_t>(pos));
}

uint8_t GameOptions::ScoreValue(int pos) const {
  if (pos < 0 || pos >= kScorePairs) return 0;
  return bytes_[kScoreValues + static_cast<size_t>(pos)];
}

void GameOptions::SetScorePair(int pos, int32_t classNumber, uint8_t score) {
  if (pos < 0 || pos >= kScorePairs) return;
  SetI32(kScoreClasses + 4 * static_cast<size_t>(pos), classNumber);
  bytes_[kScoreValues + static_cast<size_t>(pos)] = score;
}

// The score values must end exactly at kSize, and the map names must end where the map count field
// begins.
static_assert(GameOptions::kScoreValues + GameOptions::kScorePairs == GameOptions::kSize);
static_assert(GameOptions::kMapNames + GameOptions::kMapSlots * GameOptions::kMapNameSize == GameOptions::kMapCount);

}  // namespace config
