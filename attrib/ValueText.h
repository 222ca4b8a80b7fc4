// Conversions of value token texts into numbers and records. Independent of
// the process locale (a decimal point is always "."). Out-of-range integers
// saturate at the limits of their type; out-of-range reals become infinity or
// zero as the C library's atof gives them.
#pragma once

#include <cstdint>
#include <string_view>

#include "attrib/AttributeFile.h"

namespace attrib {

// Optional sign and decimal digits; stops at the first other character.
int32_t TextToInt(std::string_view text);
// Optional "+" and decimal digits, saturating at 4294967295.
uint32_t TextToDword(std::string_view text);
// Optional sign, digits, optional fraction and exponent; a trailing F is ignored.
double TextToDouble(std::string_view text);
// A double rounded to single precision; beyond the float range it is infinity.
float ToFloat(double value);

// Bracketed value texts as the lexer accepts them: "(1, 2, 3, 4)", "(1, 2)",
// "<1, 2, 3>", "[1, 2]". Spaces around every comma are allowed.
AttributeRect TextToRect(std::string_view text);
AttributePoint TextToPoint(std::string_view text);
AttributeVector TextToVector(std::string_view text);
AttributeRange TextToRange(std::string_view text);

}  // namespace attrib
