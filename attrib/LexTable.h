// The attribute-file lexer as data: one cell per (state, character class)
// holding an action and either the next state or, for the accepting actions,
// the kind of the finished token. The lexer decides every character with a
// single look-up in this table; the table is built at compile time.
#pragma once

#include <cstdint>

#include "attrib/CharClass.h"

namespace attrib {

enum LexAction : uint8_t {
  kActError,         // "Bad symbol encountered."
  kActAppend,        // collect the character, read on, go to the next state
  kActAppendQuiet,   // like append, but text beyond the buffer is dropped (comments)
  kActSkip,          // read on without collecting, go to the next state
  kActAcceptWith,    // collect the character, read on; the token is complete
  kActAcceptSkip,    // read on without collecting; the token is complete
  kActAcceptBefore,  // the token is complete; the character stays current
};

struct LexCell {
  uint8_t action = kActError;
  uint8_t target = 0;  // next state, or the token kind for the accepting actions
};

inline constexpr uint8_t kLexStart = 0;
inline constexpr int kLexStateCount = 110;  // upper bound; checked where built

struct LexTable {
  LexCell cells[kLexStateCount][kCharClassCount];
};

extern const LexTable kLexTable;

}  // namespace attrib
