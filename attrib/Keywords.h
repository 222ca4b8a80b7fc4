// The lexer's keyword table: TRUE and FALSE, any case, become boolean tokens
// with value 1 and 0. Constant data, shared by every store.
#pragma once

#include <cstdint>
#include <string_view>

#include "attrib/TokenKind.h"

namespace attrib {

struct Keyword {
  TokenKind kind;
  int16_t value;
};

// The keyword spelled by `name` (case ignored), or nullptr.
const Keyword* FindKeyword(std::string_view name);

}  // namespace attrib
