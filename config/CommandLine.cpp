#include "config/CommandLine.h"

#include <cctype>

bool OptionEquals(std::string_view arg, std::string_view option) {
  if (arg.size() != option.size()) return false;
  for (size_t i = 0; i < arg.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(arg[i])) != std::tolower(static_cast<unsigned char>(option[i]))) {
      return false;
    }
  }
  return true;
}

std::string LastOptionValue(int argc, const char* const* argv, std::string_view option) {
  std::string value;
  for (int i = 1; i + 1 < argc;) {
    if (OptionEquals(argv[i], option)) {
      value = argv[i + 1];
      i += 2;
    } else {
      ++i;
    }
  }
  return value;
}

uint16_t ParsePort(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;  // kept modulo 2^16, which is all the port keeps
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    value = (value * 10 + static_cast<uint32_t>(text[i] - '0')) & 0xFFFFu;
  }
  if (negative) value = (0x10000u - value) & 0xFFFFu;
  return static_cast<uint16_t>(value);
}

void ApplyCommandLine(int argc, const char* const* argv, std::string* name, GameOptions* record) {
  int i = 1;
  while (i < argc) {
    if (i + 1 >= argc) break;
    const std::string_view arg = argv[i];
    const char* value = argv[i + 1];
    if (record != nullptr && OptionEquals(arg, "-port")) {
      record->setPort(ParsePort(value));
      i += 2;
    } else if (record != nullptr && OptionEquals(arg, "-name")) {
      record->setServerName(value);
      i += 2;
    } else if (name != nullptr && OptionEquals(arg, "-config")) {
      *name = value;
      i += 2;
    } else {
      ++i;
    }
  }
}
