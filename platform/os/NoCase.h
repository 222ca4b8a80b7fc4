// Comparisons of single-byte text without regard to ASCII letter case (as
// the Windows run-time's _stricmp family: only A-Z and a-z are folded;
// other bytes compare as unsigned values). Pure functions, any thread.
#pragma once

#include <cstddef>
#include <string_view>

namespace platform {

// <0, 0 or >0 as `a` sorts before, equal to or after `b`, comparing the
// letters folded to lower case; a proper prefix sorts first.
int CompareNoCase(std::string_view a, std::string_view b);

bool EqualsNoCase(std::string_view a, std::string_view b);

// True when the first `n` characters of `text` and of `prefix` match
// without regard to case. Where either is shorter than `n`, its end takes
// part in the comparison (as with _strnicmp), so both must then end at the
// same place: StartsWithNoCase("ab", "abc", 3) is false.
bool StartsWithNoCase(std::string_view text, std::string_view prefix, size_t n);

// True when `text` begins with the whole of `prefix`, without regard to case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

// Matches a file-name wildcard: `*` stands for any run of characters
// (also none), `?` for exactly one; letters match without regard to case.
bool WildcardMatchNoCase(std::string_view pattern, std::string_view name);

}  // namespace platform
