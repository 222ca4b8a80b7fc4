// Hashing and comparison of names. Tag names, key names and keywords are
// hashed and compared without regard to ASCII case; pooled texts are hashed
// the same way but with the case kept. Each byte counts as a signed 8-bit
// value, so bytes from 128 up hash as they always have in stored files.
#pragma once

#include <cstdint>
#include <string_view>

namespace attrib {

constexpr char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

constexpr uint32_t NameHash(std::string_view name) {
  uint32_t h = 0;
  for (char c : name) h = h * 5 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(AsciiLower(c))));
  return h;
}

constexpr uint32_t TextHash(std::string_view text) {
  uint32_t h = 0;
  for (char c : text) h = h * 5 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
  return h;
}

// Both hashes of a name in one pass: the case-free one for the tag and key
// tables and the exact one for the text pool.
struct NameHashes {
  uint32_t name = 0, text = 0;
};
constexpr NameHashes HashBoth(std::string_view s) {
  NameHashes h;
  for (char c : s) {
    const uint32_t exact = static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
    const uint32_t lower = exact + ((exact - 'A' < 26u) ? 32u : 0u);
    h.text = h.text * 5 + exact;
    h.name = h.name * 5 + lower;
  }
  return h;
}

constexpr bool NamesEqual(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

}  // namespace attrib
