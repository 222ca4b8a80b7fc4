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

// A cell packs the action (low byte) and the next state or, for the
// accepting actions, the kind of the finished token (high byte), so that two
// cells compare as one number. The zero cell is an error.
using LexCell = uint16_t;
constexpr LexCell MakeCell(LexAction action, int target) { return static_cast<LexCell>(action | (target << 8)); }
constexpr uint8_t ActionOf(LexCell cell) { return static_cast<uint8_t>(cell & 0xFF); }
constexpr uint8_t TargetOf(LexCell cell) { return static_cast<uint8_t>(cell >> 8); }

inline constexpr uint8_t kLexStart = 0;
inline constexpr int kLexStateCount = 110;  // upper bound; checked where built

// Rows are padded to a power of two so that a cell's place is a shift and an
// add; the padding cells are never reached.
inline constexpr int kLexRowSize = 64;
static_assert(kLexRowSize >= kCharClassCount);

struct LexTable {
  LexCell cells[kLexStateCount][kLexRowSize];
};

extern const LexTable kLexTable;

// The cell deciding byte `c` in `state`.
inline LexCell LexCellFor(uint8_t state, unsigned char c) { return kLexTable.cells[state][kCharClassOf[c]]; }
// The same through a state's row, for runs that stay in one state.
inline LexCell LexCellIn(const LexCell* row, unsigned char c) { return row[kCharClassOf[c]]; }

}  // namespace attrib
