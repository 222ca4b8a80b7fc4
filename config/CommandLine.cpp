#include "config/CommandLine.h"

#include <cctype>

#include "platform/os/NoCase.h"

namespace {

// What a recognised option does with its value (the argument after it).
using ValueSetter = void (*)(StartOptions&, const char*);

struct ValueOption {
  std::string_view name;
  ValueSetter set;
};

constexpr ValueOption kValueOptions[] = {
    {"-config", [](StartOptions& o, const char* v) { o.config = v; }},
    {"-port", [](StartOptions& o, const char* v) { o.port = ParsePort(v); }},
    {"-name", [](StartOptions& o, const char* v) { o.name = v; }},
    {"-engine", [](StartOptions& o, const char* v) { o.engine = v; }},
    {"-record", [](StartOptions& o, const char* v) { o.record = v; }},
};

const ValueOption* FindValueOption(std::string_view arg) {
  for (const ValueOption& option : kValueOptions) {
    if (platform::EqualsNoCase(arg, option.name)) return &option;
  }
  return nullptr;
}

}  // namespace

StartOptions ParseCommandLine(int argc, const char* const* argv) {
  StartOptions options;
  for (int i = 1; i < argc;) {
    const std::string_view arg = argv[i];
    if (platform::EqualsNoCase(arg, "-check")) {
      options.check = true;
      ++i;
    } else if (platform::EqualsNoCase(arg, "-headless")) {
      options.headless = true;
      ++i;
    } else if (const ValueOption* option = FindValueOption(arg); option != nullptr && i + 1 < argc) {
      option->set(options, argv[i + 1]);
      i += 2;
    } else {
      ++i;  // unknown, or a value-taking option with nothing after it
    }
  }
  return options;
}

StartOptions ParseCommandLine(const std::vector<std::string>& args) {
  std::vector<const char*> argv;
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(a.c_str());
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(args.size()), argv.data());
}

void ApplyStartOptions(const StartOptions& options, GameOptions& record) {
  if (options.port) record.setPort(*options.port);
  if (options.name) record.setServerName(*options.name);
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
