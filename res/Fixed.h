// Integer arithmetic for the pictures drawn in code. The program draws its
// icons and splash picture at run time, and the build draws the same
// pictures into the Windows program's resources on the build machine, with
// another compiler and often for another processor. Integers give the same
// bytes everywhere; floating point does not (x87 registers keep excess
// precision, each C library has its own sine). Pure functions, any thread.
#pragma once

#include <cstdint>

namespace res::fixed {

// 1.0 in the Q16 values below.
inline constexpr int64_t kOne = int64_t{1} << 16;

// The largest integer whose square is at most v; 0 for v <= 0.
int64_t Sqrt(int64_t v);

// The sine of an angle given in microradians, as a Q16 value (kOne is 1.0),
// within 2 / kOne of the true sine for any angle of int32 range.
int64_t Sin(int64_t microradians);

// a / b rounded to the nearest integer, halves away from zero; b > 0.
inline int64_t DivRound(int64_t a, int64_t b) { return a >= 0 ? (a + b / 2) / b : -((-a + b / 2) / b); }

}  // namespace res::fixed
