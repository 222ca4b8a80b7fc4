/*
 * Compares bytes with only A-Z folded to a-z. Every function builds on Fold, and the equality and
 * prefix checks reduce to CompareNoCase.
 */
#include "platform/os/NoCase.h"

namespace platform {

namespace {

unsigned char Fold(char c) {
  auto u = static_cast<unsigned char>(c);
  return (u >= 'A' && u <= 'Z') ? static_cast<unsigned char>(u - 'A' + 'a') : u;
}

}  // namespace

int CompareNoCase(std::string_view a, std::string_view b) {
  const size_t common = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < common; ++i) {
    // Returns the gap between the first differing folded bytes: "abC" against "abd" gives 'c' -
    // 'd' = -1.
    const int diff = static_cast<int>(Fold(a[i])) - static_cast<int>(Fold(b[i]));
    if (diff != 0) return diff;
  }
  if (a.size() == b.size()) return 0;
  // When the strings are equal up to the shorter one, the shorter sorts first: "ab" before "abc".
  return a.size() < b.size() ? -1 : 1;
}

bool EqualsNoCase(std::string_view a, std::string_view b) { return a.size() == b.size() && CompareNoCase(a, b) == 0; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix, size_t n) {
  // substr clamps to the length, so a string shorter than n keeps its own end in the comparison.
  return EqualsNoCase(text.substr(0, n), prefix.substr(0, n));
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool WildcardMatchNoCase(std::string_view pattern, std::string_view name) {
  // Greedy match with one backtrack point: the most recent '*'. Linear in
  // practice and never recursive, whatever the pattern.
  size_t p = 0, n = 0;
  // starP stays npos until a '*' is seen; starN is where that star's run in name currently ends.
  size_t starP = std::string_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starP = p++;
      starN = n;
    } else if (p < pattern.size() && (pattern[p] == '?' || Fold(pattern[p]) == Fold(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::string_view::npos) {
      p = starP + 1;
      // The star takes one more character of name and matching resumes after it: "*.txt" against
      // "a.txt" fails at 'a', then the star takes "a" and ".txt" matches.
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  // Only stars may be left over, and they match the empty rest, so an empty name matches only an
  // empty or all-star pattern.
  return p == pattern.size();
}

}  // namespace platform
