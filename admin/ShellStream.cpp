/*
 * Reads numbers, characters, lines and raw bytes in order from a borrowed byte block, with pos_ as
 * the one cursor that every read advances. Peek and SkipWhite are the shared helpers. Each read
 * checks failed_ before touching the cursor, so once a read has failed, the later ones return
 * false or nothing and pos_ stays put.
 */
#include "admin/ShellStream.h"

#include <cstdint>
#include <limits>

namespace admin {
namespace {

bool IsWhite(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

int DigitValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is above every base, so any non-digit ends a digit loop, and so does -1 past the end.
  return 99;
}

}  // namespace

// Byte values are 0 to 255 because data_ is unsigned, which keeps them apart from the -1 end
// marker.
int ShellStream::Peek(size_t ahead) const { return pos_ + ahead < length_ ? data_[pos_ + ahead] : -1; }

void ShellStream::SkipWhite() {
  while (IsWhite(Peek())) ++pos_;
}

bool ShellStream::ReadInt(int32_t& value) {
  if (failed_) return false;
  SkipWhite();
  size_t taken = 0;
  // taken counts the sign, the prefix and the digits alike against kMaxNumberChars.
  auto take = [&] {
    ++pos_;
    ++taken;
  };

  bool negative = false;
  if (Peek() == '+' || Peek() == '-') {
    negative = Peek() == '-';
    take();
  }
  int base = 10;
  bool anyDigit = false;
  if (Peek() == '0' && taken < kMaxNumberChars) {
    take();
    anyDigit = true;
    // A leading 0 is a digit on its own, so "0" alone reads as zero, while "09" reads 0 and leaves
    // the 9 in the stream.
    base = 8;
    // "0x" only counts as a prefix when a hex digit follows and fits.
    if ((Peek() == 'x' || Peek() == 'X') && DigitValue(Peek(1)) < 16 && taken + 2 <= kMaxNumberChars) {
      take();
      base = 16;
    }
  }
  // 15 characters of hex digits stay far below the int64 range.
  int64_t magnitude = 0;
  while (taken < kMaxNumberChars && DigitValue(Peek()) < base) {
    magnitude = magnitude * base + DigitValue(Peek());
    anyDigit = true;
    take();
  }
  if (!anyDigit) {
    failed_ = true;
    return false;
  }
  // Example: "-0x1F" takes the sign, the 0, the x and then 1F, so magnitude is 31 and the value is
  // -31; "99999999999" is clamped to INT32_MAX.
  const int64_t signedValue = negative ? -magnitude : magnitude;
  if (signedValue > std::numeric_limits<int32_t>::max()) {
    value = std::numeric_limits<int32_t>::max();
  } else if (signedValue < std::numeric_limits<int32_t>::min()) {
    value = std::numeric_limits<int32_t>::min();
  } else {
    value = static_cast<int32_t>(signedValue);
  }
  return true;
}

bool ShellStream::ReadChar(char& c) {
  if (failed_) return false;
  SkipWhite();
  return ReadRawChar(c);
}

bool ShellStream::ReadRawChar(char& c) {
  if (failed_) return false;
  if (AtEnd()) {
    failed_ = true;
    return false;
  }
  c = static_cast<char>(data_[pos_++]);
  return true;
}

bool ShellStream::ReadLine(std::string& out, size_t maxChars) {
  out.clear();
  if (failed_) return false;
  if (AtEnd()) {
    failed_ = true;
    return false;
  }
  while (out.size() < maxChars && !AtEnd()) {
    const char c = static_cast<char>(data_[pos_]);
    if (c == '\n') break;
    out.push_back(c);
    ++pos_;
  }
  // The LF is consumed even when the line filled exactly maxChars, and the call then returns true.
  if (Peek() == '\n') {
    ++pos_;
    return true;
  }
  return false;
}

void ShellStream::SkipLine() {
  if (failed_) return;
  while (!AtEnd() && data_[pos_] != '\n') ++pos_;
  if (!AtEnd()) ++pos_;
}

std::string ShellStream::ReadBytes(size_t maxBytes) {
  if (failed_) return {};
  const size_t n = length_ - pos_ < maxBytes ? length_ - pos_ : maxBytes;
  std::string out(reinterpret_cast<const char*>(data_ + pos_), n);
  pos_ += n;
  return out;
}

}  // namespace admin
