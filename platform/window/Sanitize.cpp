#include "platform/window/Sanitize.h"

namespace win {
namespace {

void AppendCaret(std::string& out, unsigned char c) {
  out.push_back('^');
  out.push_back(c == 0x7F ? '?' : static_cast<char>(c + 0x40));
}

}  // namespace

std::string SanitizeForTerminal(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\t') {
      out.push_back(ch);
    } else if (c < 0x20 || c == 0x7F) {
      AppendCaret(out, c);
    } else if (c >= 0x80) {
      out += "\\x";
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0xF]);
    } else {
      out.push_back(ch);
    }
  }
  return out;
}

std::string SanitizeForStream(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (c != '\t' && (c < 0x20 || c == 0x7F)) AppendCaret(out, c);
    else out.push_back(ch);
  }
  return out;
}

}  // namespace win
