// A warning about one line of a file the operator wrote (a configuration,
// the ban list): something read that will not do what it seems to say.
// Plain data handed back by the units that read the files; whoever shows
// them (the check mode, the console window) prints them.
#pragma once

#include <cstdint>
#include <string>

namespace config {

struct FileWarning {
  std::string file;
  int32_t line = 0;  // counted from 1; 0 when unknown
  std::string text;

  // "file:line: warning: text", the form compilers use, so editors can jump
  // to the line.
  std::string Format() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    return out + ": warning: " + text;
  }

  bool operator==(const FileWarning&) const = default;
};

}  // namespace config
