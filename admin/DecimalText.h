// Decimal text read the way atoi reads it (leading white space, optional
// sign, digits up to the first other character, no digits give 0), except
// that values beyond 32 bits become its limits instead of being undefined.
#pragma once

#include <cstdint>
#include <string_view>

namespace admin {

int32_t DecimalPrefixValue(std::string_view text);

}  // namespace admin
