// What the Microsoft-ABI test engine and the host that drives it agree to
// compute, so the host can tell from each return value that the call
// reached the right slot with every argument in its place. Header-only and
// free of any library: the engine is built without one.
#pragma once

#include <cstdint>

namespace abi_test {

// The values the engine's callbacks carry.
inline constexpr uint32_t kShell = 0x5111;
inline constexpr uint32_t kRawA = 0x5A01, kRawB = 0x5A02, kRawC = 0x5A03, kRawD = 0x5A04;

template <typename T>
inline uint32_t Bits(T* pointer) {
  return static_cast<uint32_t>(reinterpret_cast<uintptr_t>(pointer));
}

// Distinct for each slot and sensitive to each argument and its position.
inline int32_t Mix(uint32_t slot, uint32_t a = 0, uint32_t b = 0) {
  return static_cast<int32_t>(slot * 0x01000193u + a * 3u + b * 7u);
}

}  // namespace abi_test
