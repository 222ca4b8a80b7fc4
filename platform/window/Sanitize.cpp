/*
 * Turns Windows-1252 bytes into display text and measures the result. ShowText sorts each byte:
 * printable ASCII and tab pass through, C0 controls and DEL become caret pairs, and a high byte
 * becomes \xNN, UTF-8 or itself depending on the target charset and whether the code page defines
 * it. The width and cut helpers count one cell per byte that is not a UTF-8 continuation byte. The
 * prefix is derived from the suffix so both cut at the same place.
 */
#include "platform/window/Sanitize.h"

#include <cstdint>

#include "platform/os/Locale.h"

namespace window {
namespace {

// Lower-case hex digits, indexed by one nibble of a byte.
constexpr char kHex[] = "0123456789abcdef";

// Windows-1252's 0x80-0x9F; 0 where the code page defines no character.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// The character of a byte from 0x80; 0 when it has none.
char32_t CodePoint(unsigned char c) { return c < 0xA0 ? kHighControls[c - 0x80] : c; }

// Standard UTF-8 encoding. For example, U+00E9 takes the two-byte branch: 0xC0|3 gives 0xC3 and
// 0x80|0x29 gives 0xA9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {  // the code page reaches no further than U+FFFF
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Always four characters: a backslash, an x, then two lower-case digits, high nibble first.
void AppendHex(std::string& out, unsigned char c) {
  out += "\\x";
  out.push_back(kHex[c >> 4]);
  out.push_back(kHex[c & 0xF]);
}

// UTF-8 continuation bytes have 10 as their top two bits.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Any encoding not listed falls out of the switch to ASCII.
Charset ToCharset(platform::TextEncoding encoding) {
  switch (encoding) {
    case platform::TextEncoding::kUtf8:
      return Charset::kUtf8;
    case platform::TextEncoding::kWindows1252:
      return Charset::kWindows1252;
    case platform::TextEncoding::kAscii:
      break;
  }
  return Charset::kAscii;
}

}  // namespace

Charset LocaleCharset() { return ToCharset(platform::LocaleEncoding()); }

Charset StandardOutputCharset() { return ToCharset(platform::StandardOutputEncoding()); }

std::string ShowText(std::string_view bytes, Charset charset) {
  std::string out;
  out.reserve(bytes.size());
  for (char ch : bytes) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t' || (c >= 0x20 && c < 0x7F)) {
      out.push_back(ch);
    } else if (c < 0x20 || c == 0x7F) {
      out.push_back('^');
      // Caret notation adds 0x40 to the byte: 0x01 shows as ^A, and ESC (0x1B) shows as ^[.
      out.push_back(c == 0x7F ? '?' : static_cast<char>(c + 0x40));
    } else if (const char32_t cp = CodePoint(c); cp == 0 || charset == Charset::kAscii) {
      AppendHex(out, c);
    } else if (charset == Charset::kUtf8) {
      AppendUtf8(out, cp);
    } else {
      // A Windows-1252 target receives the byte unchanged.
      out.push_back(ch);
    }
  }
  return out;
}

size_t ShownWidth(std::string_view shown) {
  size_t cells = 0;
  // Only lead bytes are counted, so the two bytes of é in UTF-8 count as one cell, and an escape
  // such as \x8f counts as four.
  for (char c : shown) cells += IsContinuation(c) ? 0 : 1;
  return cells;
}

std::string_view ShownPrefix(std::string_view shown, size_t cells) {
  // Taking the prefix as whatever the suffix leaves out keeps the two cuts at the same byte.
  return shown.substr(0, shown.size() - ShownSuffix(shown, cells).size());
}

std::string_view ShownSuffix(std::string_view shown, size_t cells) {
  size_t at = 0;
  // Each step takes one lead byte plus its continuation bytes. For example, with cells = 1 on
  // UTF-8 "éa", at stops at 2 and the suffix is "a".
  for (size_t taken = 0; at < shown.size() && taken < cells; ++taken) {
    ++at;
    while (at < shown.size() && IsContinuation(shown[at])) ++at;
  }
  return shown.substr(at);
}

}  // namespace window
