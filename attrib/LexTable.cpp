#include "attrib/LexTable.h"

#include "attrib/TokenKind.h"

namespace attrib {
namespace {

// Fixed states; the bracketed values get their states allocated by the
// builder below, one group per component.
enum : uint8_t {
  sStart = kLexStart,
  sSpace, sSlash, sLineComment, sBlockComment, sBlockStar,
  sIdent, sUnsigned, sPlus, sMinus, sPosInt, sNegInt,
  sDot, sFraction, sExponent, sExponentSign, sExponentDigits,
  sString, sStringQuote, sLBracket,
  sCastD, sCastDW, sCastDWO, sCastDWOR, sCastDWORD,
  sCastF, sCastFL, sCastFLO, sCastFLOA, sCastFLOAT,
  sCastB, sCastBY, sCastBYT, sCastBYTE,
  sFirstGroupState
};

constexpr bool IsLetter(int c) { return c >= kClsD && c <= kClsLetter; }
constexpr bool IsNameChar(int c) { return IsLetter(c) || c == kClsDigit || c == kClsUnderscore; }
constexpr bool IsBlank(int c) { return c == kClsLF || c == kClsCR || c == kClsSpace || c == kClsTab; }
constexpr bool IsSign(int c) { return c == kClsPlus || c == kClsMinus; }

class Builder {
 public:
  LexTable t{};
  int nextState = sFirstGroupState;

  constexpr void Set(int s, int c, LexAction a, int target) {
    t.cells[s][c] = MakeCell(a, target);
  }
  template <class Pred>
  constexpr void SetWhere(int s, Pred pred, LexAction a, int target) {
    for (int c = 0; c < kCharClassCount; ++c)
      if (pred(c)) Set(s, c, a, target);
  }
  constexpr void SetAll(int s, LexAction a, int target) {
    SetWhere(s, [](int) { return true; }, a, target);
  }

  // One component of a bracketed value: spaces, a number, spaces, then the
  // separator leading to the next component and/or the closing character.
  // Real components allow a fraction and an exponent; integer ones do not.
  struct Component {
    int spaceBefore, sign, digits, spaceAfter;
    int dot = -1, fraction = -1, exponent = -1, exponentSign = -1, exponentDigits = -1;
  };

  constexpr Component NewComponent(bool real, int spaceBefore = -1) {
    Component k{};
    k.spaceBefore = spaceBefore >= 0 ? spaceBefore : nextState++;
    k.sign = nextState++;
    k.digits = nextState++;
    k.spaceAfter = nextState++;
    if (real) {
      k.dot = nextState++;
      k.fraction = nextState++;
      k.exponent = nextState++;
      k.exponentSign = nextState++;
      k.exponentDigits = nextState++;
    }
    return k;
  }

  // `next` is the following component's first state (or -1); `closer` the
  // class that ends the value with `kind` (or -1).
  constexpr void WireComponent(const Component& k, int next, int closer, int kind) {
    Set(k.spaceBefore, kClsSpace, kActAppend, k.spaceBefore);
    Set(k.spaceBefore, kClsDigit, kActAppend, k.digits);
    Set(k.spaceBefore, kClsPlus, kActAppend, k.sign);
    Set(k.spaceBefore, kClsMinus, kActAppend, k.sign);
    Set(k.sign, kClsDigit, kActAppend, k.digits);
    const int numberEnds[] = {k.digits, k.fraction, k.exponentDigits, k.spaceAfter};
    for (int s : numberEnds) {
      if (s < 0) continue;
      Set(s, kClsSpace, kActAppend, k.spaceAfter);
      if (next >= 0) Set(s, kClsComma, kActAppend, next);
      if (closer >= 0) Set(s, closer, kActAcceptWith, kind);
    }
    Set(k.digits, kClsDigit, kActAppend, k.digits);
    if (k.dot < 0) return;
    Set(k.digits, kClsDot, kActAppend, k.dot);
    Set(k.digits, kClsE, kActAppend, k.exponent);
    Set(k.dot, kClsDigit, kActAppend, k.fraction);
    Set(k.fraction, kClsDigit, kActAppend, k.fraction);
    Set(k.fraction, kClsE, kActAppend, k.exponent);
    Set(k.exponent, kClsPlus, kActAppend, k.exponentSign);
    Set(k.exponent, kClsMinus, kActAppend, k.exponentSign);
    Set(k.exponent, kClsDigit, kActAppend, k.exponentDigits);
    Set(k.exponentSign, kClsDigit, kActAppend, k.exponentDigits);
    Set(k.exponentDigits, kClsDigit, kActAppend, k.exponentDigits);
  }

  // A run of real components separated by commas and ended by `closer`;
  // returns the first component.
  constexpr Component RealList(int count, int closer, int kind) {
    Component parts[3]{};
    for (int i = 0; i < count; ++i) parts[i] = NewComponent(true);
    for (int i = 0; i < count; ++i) {
      const bool last = i + 1 == count;
      WireComponent(parts[i], last ? -1 : parts[i + 1].spaceBefore, last ? closer : -1, kind);
    }
    return parts[0];
  }

  constexpr void Word(const int* states, const int* classes, int length) {
    for (int i = 0; i + 1 < length; ++i) Set(states[i], classes[i + 1], kActAppend, states[i + 1]);
  }
  constexpr void CastEnd(int s, int kind) {
    Set(s, kClsSpace, kActAppend, s);
    Set(s, kClsRParen, kActAcceptWith, kind);
  }
};

constexpr LexTable Build() {
  Builder b;

  // Start state: decides the token by its first character.
  b.SetWhere(sStart, IsBlank, kActSkip, sSpace);
  b.Set(sStart, kClsSlash, kActAppend, sSlash);
  b.SetWhere(sStart, IsLetter, kActAppend, sIdent);
  b.Set(sStart, kClsUnderscore, kActAppend, sIdent);
  b.Set(sStart, kClsDigit, kActAppend, sUnsigned);
  b.Set(sStart, kClsPlus, kActAppend, sPlus);
  b.Set(sStart, kClsMinus, kActAppend, sMinus);
  b.Set(sStart, kClsQuote, kActSkip, sString);
  b.Set(sStart, kClsEquals, kActAcceptWith, kTokEquals);
  b.Set(sStart, kClsRBracket, kActAcceptWith, kTokTagClose);
  b.Set(sStart, kClsLBracket, kActAppend, sLBracket);
  b.Set(sStart, kClsEnd, kActAcceptBefore, kTokEnd);

  b.SetAll(sSpace, kActAcceptBefore, kTokSkip);
  b.SetWhere(sSpace, IsBlank, kActSkip, sSpace);

  // Comments.
  b.Set(sSlash, kClsSlash, kActAppend, sLineComment);
  b.Set(sSlash, kClsStar, kActAppend, sBlockComment);
  b.SetAll(sLineComment, kActAppendQuiet, sLineComment);
  b.Set(sLineComment, kClsLF, kActAcceptBefore, kTokSkip);
  b.Set(sLineComment, kClsEnd, kActAcceptBefore, kTokSkip);
  b.SetAll(sBlockComment, kActAppendQuiet, sBlockComment);
  b.Set(sBlockComment, kClsStar, kActAppendQuiet, sBlockStar);
  b.Set(sBlockComment, kClsEnd, kActError, 0);
  b.SetAll(sBlockStar, kActAppendQuiet, sBlockComment);
  b.Set(sBlockStar, kClsStar, kActAppendQuiet, sBlockStar);
  b.Set(sBlockStar, kClsSlash, kActAcceptSkip, kTokSkip);
  b.Set(sBlockStar, kClsEnd, kActError, 0);

  // Names; digits followed by a letter or "_" continue as a name.
  b.SetAll(sIdent, kActAcceptBefore, kTokIdentifier);
  b.SetWhere(sIdent, IsNameChar, kActAppend, sIdent);
  b.SetAll(sUnsigned, kActAcceptBefore, kTokInteger);
  b.SetWhere(sUnsigned, IsNameChar, kActAppend, sIdent);
  b.Set(sUnsigned, kClsDigit, kActAppend, sUnsigned);
  b.Set(sUnsigned, kClsDot, kActAppend, sDot);

  // Signed numbers: integers, doubles and floats.
  b.Set(sPlus, kClsDigit, kActAppend, sPosInt);
  b.Set(sMinus, kClsDigit, kActAppend, sNegInt);
  const int signedInts[][2] = {{sPosInt, kTokInteger}, {sNegInt, kTokNegative}};
  for (const auto& [s, kind] : signedInts) {
    b.SetAll(s, kActAcceptBefore, kind);
    b.Set(s, kClsDigit, kActAppend, s);
    b.Set(s, kClsDot, kActAppend, sDot);
    b.Set(s, kClsE, kActAppend, sExponent);
    b.Set(s, kClsF, kActAcceptWith, kTokFloat);
  }
  b.Set(sDot, kClsDigit, kActAppend, sFraction);
  b.SetAll(sFraction, kActAcceptBefore, kTokDouble);
  b.Set(sFraction, kClsDigit, kActAppend, sFraction);
  b.Set(sFraction, kClsE, kActAppend, sExponent);
  b.Set(sFraction, kClsF, kActAcceptWith, kTokFloat);
  b.SetWhere(sExponent, IsSign, kActAppend, sExponentSign);
  b.Set(sExponent, kClsDigit, kActAppend, sExponentDigits);
  b.Set(sExponentSign, kClsDigit, kActAppend, sExponentDigits);
  b.SetAll(sExponentDigits, kActAcceptBefore, kTokDouble);
  b.Set(sExponentDigits, kClsDigit, kActAppend, sExponentDigits);
  b.Set(sExponentDigits, kClsF, kActAcceptWith, kTokFloat);

  // Strings: a doubled quote stands for one.
  b.SetAll(sString, kActAppend, sString);
  b.Set(sString, kClsQuote, kActSkip, sStringQuote);
  b.Set(sString, kClsLF, kActError, 0);
  b.Set(sString, kClsCR, kActError, 0);
  b.Set(sString, kClsEnd, kActError, 0);
  b.SetAll(sStringQuote, kActAcceptBefore, kTokString);
  b.Set(sStringQuote, kClsQuote, kActAppend, sString);

  // "[" opens a tag unless a digit, space or sign makes it a range.
  const Builder::Component rangeFirst = b.RealList(2, kClsRBracket, kTokRange);
  b.SetAll(sLBracket, kActAcceptBefore, kTokTagOpen);
  b.Set(sLBracket, kClsSpace, kActAppend, rangeFirst.spaceBefore);
  b.Set(sLBracket, kClsDigit, kActAppend, rangeFirst.digits);
  b.Set(sLBracket, kClsPlus, kActAppend, rangeFirst.sign);
  b.Set(sLBracket, kClsMinus, kActAppend, rangeFirst.sign);

  b.Set(sStart, kClsLess, kActAppend, b.RealList(3, kClsGreater, kTokVector).spaceBefore);

  // "(": a cast, a point (two integers) or a rect (four integers).
  Builder::Component ints[4]{};
  for (auto& k : ints) k = b.NewComponent(false);
  b.WireComponent(ints[0], ints[1].spaceBefore, -1, 0);
  b.WireComponent(ints[1], ints[2].spaceBefore, kClsRParen, kTokPoint);
  b.WireComponent(ints[2], ints[3].spaceBefore, -1, 0);
  b.WireComponent(ints[3], -1, kClsRParen, kTokRect);
  const int paren = ints[0].spaceBefore;
  b.Set(sStart, kClsLParen, kActAppend, paren);
  const int dword[] = {paren, sCastD, sCastDW, sCastDWO, sCastDWOR, sCastDWORD};
  const int dwordClasses[] = {kClsLParen, kClsD, kClsW, kClsO, kClsR, kClsD};
  b.Word(dword, dwordClasses, 6);
  const int flt[] = {paren, sCastF, sCastFL, sCastFLO, sCastFLOA, sCastFLOAT};
  const int fltClasses[] = {kClsLParen, kClsF, kClsL, kClsO, kClsA, kClsT};
  b.Word(flt, fltClasses, 6);
  const int byt[] = {paren, sCastB, sCastBY, sCastBYT, sCastBYTE};
  const int bytClasses[] = {kClsLParen, kClsB, kClsY, kClsT, kClsE};
  b.Word(byt, bytClasses, 5);
  b.CastEnd(sCastDWORD, kTokDwordCast);
  b.CastEnd(sCastFLOAT, kTokFloatCast);
  b.CastEnd(sCastBYTE, kTokByteCast);

  if (b.nextState > kLexStateCount) throw "kLexStateCount too small";
  // The reader marks the end of each block with a zero byte that is not
  // input; the lexer only looks past it when a state leaves the character
  // current or fails on it, so no state may consume the end class.
  for (int s = 0; s < kLexStateCount; ++s) {
    const uint8_t a = ActionOf(b.t.cells[s][kClsEnd]);
    if (a != kActError && a != kActAcceptBefore) throw "a state consumes the end of the input";
  }
  return b.t;
}

}  // namespace

constinit const LexTable kLexTable = Build();

}  // namespace attrib
