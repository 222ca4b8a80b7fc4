/*
 * Turns the texts of value tokens into numbers and records without using the process locale.
 * Integers go through SignedDigits, which stops adding digits once past a limit so each caller can
 * clamp to its type. Reals go through std::from_chars after the sign and a trailing F are removed,
 * and DecimalMagnitude decides whether an out-of-range result becomes infinity or zero. Each
 * record reader splits its bracketed list with ScanList and converts every component with
 * TextToInt or TextToDouble.
 */
#include "attrib/ValueText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace attrib {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Optional sign and digits as a saturated 64-bit magnitude; advances `i`.
int64_t SignedDigits(std::string_view t, size_t& i, int64_t limit) {
  bool negative = false;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
  int64_t v = 0;
  for (; i < t.size() && IsDigit(t[i]); ++i)
    if (v <= limit) v = v * 10 + (t[i] - '0');
  return negative ? -v : v;
}

// The decimal exponent of the leading digit of a number text, used only to
// tell an overflow from an underflow.
int64_t DecimalMagnitude(std::string_view t) {
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // Starts at -1 and gains one for each digit from the first nonzero one, so "123" gives 2.
  int64_t magnitude = -1;
  bool seenNonZero = false;
  for (; i < t.size() && IsDigit(t[i]); ++i) {
    if (t[i] != '0') seenNonZero = true;
    if (seenNonZero) ++magnitude;
  }
  if (i < t.size() && t[i] == '.') {
    // Each zero before the first nonzero fraction digit lowers it: "0.001" gives -3.
    for (++i; i < t.size() && IsDigit(t[i]) && !seenNonZero; ++i) {
      if (t[i] != '0')
        seenNonZero = true;
      else
        --magnitude;
    }
    while (i < t.size() && IsDigit(t[i])) ++i;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    magnitude += SignedDigits(t, i, int64_t{1} << 40);
  }
  return magnitude;
}

template <class T, size_t N>
void ScanList(std::string_view text, T (&out)[N], T (*convert)(std::string_view)) {
  // Skip the opening bracket; components are separated by commas and may be
  // surrounded by spaces.
  size_t i = 1;
  for (size_t k = 0; k < N; ++k) {
    while (i < text.size() && text[i] == ' ') ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ',' && text[i] != ' ' && i + 1 < text.size()) ++i;
    out[k] = convert(text.substr(start, i - start));
    while (i < text.size() && text[i] == ' ') ++i;
    if (i < text.size() && text[i] == ',') ++i;
  }
}

}  // namespace

int32_t TextToInt(std::string_view text) {
  size_t i = 0;
  // The limit is 2^31 rather than the maximum, so "-2147483648" keeps its full magnitude and lands
  // exactly on the minimum.
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  const int64_t v = SignedDigits(text, i, limit);
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

uint32_t TextToDword(std::string_view text) {
  size_t i = 0;
  const int64_t max = std::numeric_limits<uint32_t>::max();
  const int64_t v = SignedDigits(text, i, max);
  if (v > max) return std::numeric_limits<uint32_t>::max();
  // Any text with a minus sign yields 0.
  if (v < 0) return 0;
  return static_cast<uint32_t>(v);
}

double TextToDouble(std::string_view text) {
  std::string_view body = text;
  if (!body.empty() && (body.back() == 'f' || body.back() == 'F')) body.remove_suffix(1);
  bool negative = false;
  // std::from_chars rejects a leading "+", so the sign is stripped here and applied to the result.
  if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
    negative = body.front() == '-';
    body.remove_prefix(1);
  }
  double value = 0;
  const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  (void)end;
  if (ec == std::errc::result_out_of_range)
    value = DecimalMagnitude(body) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  else if (ec != std::errc())
    value = 0;
  return negative ? -value : value;
}

float ToFloat(double value) {
  // A static_cast of a finite double beyond the float range is undefined behaviour, so those
  // values are mapped to infinity first.
  if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
    return value < 0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
  return static_cast<float>(value);
}

AttributeRect TextToRect(std::string_view text) {
  int32_t v[4] = {};
  ScanList(text, v, &TextToInt);
  return {v[0], v[1], v[2], v[3]};
}

AttributePoint TextToPoint(std::string_view text) {
  int32_t v[2] = {};
  ScanList(text, v, &TextToInt);
  return {v[0], v[1]};
}

AttributeVector TextToVector(std::string_view text) {
  double v[3] = {};
  ScanList(text, v, &TextToDouble);
  return {v[0], v[1], v[2]};
}

AttributeRange TextToRange(std::string_view text) {
  double v[2] = {};
  ScanList(text, v, &TextToDouble);
  return {v[0], v[1]};
}

}  // namespace attrib
