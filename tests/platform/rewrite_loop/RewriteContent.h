// The two contents the rewrite loop alternates between: of different
// lengths and made of numbered lines, so a file cut short or mixed from
// both is never equal to either.
#pragma once

#include <cstdio>
#include <string>

namespace platform_test {

inline std::string RewriteContent(int which) {
  const int lines = which == 0 ? 4000 : 2600;  // about 76 KB and 49 KB
  std::string bytes;
  char line[64];
  for (int i = 0; i < lines; ++i) {
    std::snprintf(line, sizeof line, "%s content, line %06d\r\n", which == 0 ? "old" : "new", i);
    bytes += line;
  }
  return bytes;
}

}  // namespace platform_test
