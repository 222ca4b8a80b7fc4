// The command-line options of a start: -config NAME, -port N, -name TEXT.
// Option names ignore case; values are taken as written and never examined
// as option names; any other argument is skipped alone; an option in the
// last position has no value and is ignored; the last occurrence wins.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "config/GameOptions.h"

// Scans argv[1..argc-1]. With a name target, -config sets it. With a record
// target, -port sets the record's port (see ParsePort) and -name its server
// name (cut to 63 characters). Either target may be null; the start calls
// this once per target.
void ApplyCommandLine(int argc, const char* const* argv, std::string* name, GameOptions* record);

// A -port value the way atoi reads it (leading white space, optional sign,
// leading digits; no digits give 0), reduced to its low 16 bits: 70000
// gives 4464, -1 gives 65535. Arbitrarily long digit runs are reduced
// exactly instead of overflowing.
uint16_t ParsePort(std::string_view text);

// Whether two option names are equal without regard to ASCII case.
bool OptionEquals(std::string_view arg, std::string_view option);

// The value of the last "OPTION VALUE" pair in argv[1..argc-1] (the option
// name compared without regard to case), or empty. Scanned like the start's
// own options: a value is never taken for an option name.
std::string LastOptionValue(int argc, const char* const* argv, std::string_view option);
