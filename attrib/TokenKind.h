// Token kinds of the attribute-file lexer. The numbering is shared by the
// lexer's table, the parser and the diagnostics.
#pragma once

#include <cstdint>

namespace attrib {

enum TokenKind : int16_t {
  kTokSkip = 0,      // whitespace or a comment; never handed to the parser
  kTokEnd = 1,       // end of input
  kTokTagOpen = 2,   // "["
  kTokTagClose = 3,  // "]"
  kTokIdentifier = 4,
  kTokEquals = 5,
  kTokInteger = 6,     // 12 or +12
  kTokNegative = 7,    // -12
  kTokDouble = 8,      // 1.5, -2e3
  kTokString = 9,      // "text", quotes removed
  kTokRect = 10,       // (1, 2, 3, 4)
  kTokPoint = 11,      // (1, 2)
  kTokVector = 12,     // <1, 2.5, 3>
  kTokRange = 13,      // [1, 2.5]
  kTokDwordCast = 14,  // (DWORD)
  kTokFloatCast = 15,  // (FLOAT)
  kTokFloat = 16,      // 1.5f, +5f
  kTokByteCast = 17,   // (BYTE)
  kTokBoolean = 18,    // TRUE / FALSE in any case
};

}  // namespace attrib
