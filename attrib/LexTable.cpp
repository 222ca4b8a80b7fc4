/*
 * Builds, during compilation, the lexer's transition table: for each state and character class, a
 * cell holding an action and a next state or token kind. Fixed states cover blanks, comments,
 * names, signed numbers, strings and the three casts; the Builder hands out further states in
 * groups, one per number of a range [a, b], a vector <x, y, z>, a point (x, y) or a rect (l, t, r,
 * b). Set overwrites a cell, so a state first gets its default from SetAll and then its
 * exceptions.
 */
#include "attrib/LexTable.h"

#include "attrib/TokenKind.h"

namespace attrib {
namespace {

// Fixed states; the bracketed values get their states allocated by the
// builder below, one group per component.
enum : uint8_t {
  kStateStart = kLexStart,
  kStateSpace,
  kStateSlash,
  kStateLineComment,
  kStateBlockComment,
  kStateBlockStar,
  kStateIdent,
  kStateUnsigned,
  kStatePlus,
  kStateMinus,
  kStatePosInt,
  kStateNegInt,
  kStateDot,
  kStateFraction,
  kStateExponent,
  kStateExponentSign,
  kStateExponentDigits,
  kStateString,
  kStateStringQuote,
  kStateLBracket,
  kStateCastD,
  kStateCastDW,
  kStateCastDWO,
  kStateCastDWOR,
  kStateCastDWORD,
  kStateCastF,
  kStateCastFL,
  kStateCastFLO,
  kStateCastFLOA,
  kStateCastFLOAT,
  kStateCastB,
  kStateCastBY,
  kStateCastBYT,
  kStateCastBYTE,
  kStateFirstGroupState
};

// Relies on kClsD through kClsLetter being consecutive in CharClass; reordering that enum changes
// which classes count as letters.
constexpr bool IsLetter(int c) { return c >= kClsD && c <= kClsLetter; }
constexpr bool IsNameChar(int c) { return IsLetter(c) || c == kClsDigit || c == kClsUnderscore; }
constexpr bool IsBlank(int c) { return c == kClsLF || c == kClsCR || c == kClsSpace || c == kClsTab; }
constexpr bool IsSign(int c) { return c == kClsPlus || c == kClsMinus; }

class Builder {
 public:
  LexTable t{};
  int nextState = kStateFirstGroupState;

  constexpr void Set(int s, int c, LexAction a, int target) { t.cells[s][c] = MakeCell(a, target); }
  template <class Pred>
  constexpr void SetWhere(int s, Pred pred, LexAction a, int target) {
    for (int c = 0; c < kCharClassCount; ++c)
      if (pred(c)) Set(s, c, a, target);
  }
  constexpr void SetAll(int s, LexAction a, int target) {
    SetWhere(
        s, [](int) { return true; }, a, target);
  }

  // One component of a bracketed value: spaces, a number, spaces, then the
  // separator leading to the next component and/or the closing character.
  // Real components allow a fraction and an exponent; integer ones do not.
  struct Component {
    // -1 marks a state the component lacks; integer components have no dot, fraction or exponent
    // states.
    int spaceBefore, sign, digits, spaceAfter;
    int dot = -1, fraction = -1, exponent = -1, exponentSign = -1, exponentDigits = -1;
  };

  // A caller may pass an existing state to share as spaceBefore; otherwise a component takes 4 new
  // states, or 9 when real.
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
    // Only these states may end a number, so "1." or "1e" has no way on to a comma or the closer.
    // Spaces may come before and after a number, but not between a sign and its digits.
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
    // Room for three components, enough for range and vector; all are allocated before wiring so
    // each successor's state number already exists.
    Component parts[3]{};
    for (int i = 0; i < count; ++i) parts[i] = NewComponent(true);
    for (int i = 0; i < count; ++i) {
      const bool last = i + 1 == count;
      WireComponent(parts[i], last ? -1 : parts[i + 1].spaceBefore, last ? closer : -1, kind);
    }
    return parts[0];
  }

  constexpr void Word(const int* states, const int* classes, int length) {
    // classes[0] is the character that led into states[0] and is not used here. For DWORD: paren
    // -D-> CastD -W-> CastDW ... -D-> CastDWORD; the repeated D class is no conflict, as cells are
    // per state.
    for (int i = 0; i + 1 < length; ++i) Set(states[i], classes[i + 1], kActAppend, states[i + 1]);
  }
  constexpr void CastEnd(int s, int kind) {
    // Spaces may come before ")"; the paren state is also the first point component's spaceBefore,
    // which loops on spaces, so "( DWORD )" is a cast too.
    Set(s, kClsSpace, kActAppend, s);
    Set(s, kClsRParen, kActAcceptWith, kind);
  }
};

constexpr LexTable Build() {
  Builder b;

  // Start state: decides the token by its first character.
  b.SetWhere(kStateStart, IsBlank, kActSkip, kStateSpace);
  b.Set(kStateStart, kClsSlash, kActAppend, kStateSlash);
  b.SetWhere(kStateStart, IsLetter, kActAppend, kStateIdent);
  b.Set(kStateStart, kClsUnderscore, kActAppend, kStateIdent);
  b.Set(kStateStart, kClsDigit, kActAppend, kStateUnsigned);
  b.Set(kStateStart, kClsPlus, kActAppend, kStatePlus);
  b.Set(kStateStart, kClsMinus, kActAppend, kStateMinus);
  b.Set(kStateStart, kClsQuote, kActSkip, kStateString);
  b.Set(kStateStart, kClsEquals, kActAcceptWith, kTokEquals);
  b.Set(kStateStart, kClsRBracket, kActAcceptWith, kTokTagClose);
  b.Set(kStateStart, kClsLBracket, kActAppend, kStateLBracket);
  // The end class is accepted before, leaving it current, as the check at the bottom demands of
  // every state.
  b.Set(kStateStart, kClsEnd, kActAcceptBefore, kTokEnd);

  b.SetAll(kStateSpace, kActAcceptBefore, kTokSkip);
  b.SetWhere(kStateSpace, IsBlank, kActSkip, kStateSpace);

  // Comments.
  b.Set(kStateSlash, kClsSlash, kActAppend, kStateLineComment);
  b.Set(kStateSlash, kClsStar, kActAppend, kStateBlockComment);
  b.SetAll(kStateLineComment, kActAppendQuiet, kStateLineComment);
  // The LF ends the comment without being consumed, so it is read next as a blank; input ending
  // inside a line comment ends it too.
  b.Set(kStateLineComment, kClsLF, kActAcceptBefore, kTokSkip);
  b.Set(kStateLineComment, kClsEnd, kActAcceptBefore, kTokSkip);
  b.SetAll(kStateBlockComment, kActAppendQuiet, kStateBlockComment);
  b.Set(kStateBlockComment, kClsStar, kActAppendQuiet, kStateBlockStar);
  // An unclosed block comment is an error; in BlockStar any character other than "*" or "/"
  // returns to the comment body.
  b.Set(kStateBlockComment, kClsEnd, kActError, 0);
  b.SetAll(kStateBlockStar, kActAppendQuiet, kStateBlockComment);
  b.Set(kStateBlockStar, kClsStar, kActAppendQuiet, kStateBlockStar);
  b.Set(kStateBlockStar, kClsSlash, kActAcceptSkip, kTokSkip);
  b.Set(kStateBlockStar, kClsEnd, kActError, 0);

  // Names; digits followed by a letter or "_" continue as a name.
  b.SetAll(kStateIdent, kActAcceptBefore, kTokIdentifier);
  b.SetWhere(kStateIdent, IsNameChar, kActAppend, kStateIdent);
  b.SetAll(kStateUnsigned, kActAcceptBefore, kTokInteger);
  // "12" is an integer and "12.5" a double, but "12abc", "1e5" and "5f" become identifiers: E and
  // F are name characters, and only the signed states give them a numeric meaning.
  b.SetWhere(kStateUnsigned, IsNameChar, kActAppend, kStateIdent);
  b.Set(kStateUnsigned, kClsDigit, kActAppend, kStateUnsigned);
  b.Set(kStateUnsigned, kClsDot, kActAppend, kStateDot);

  // Signed numbers: integers, doubles and floats.
  b.Set(kStatePlus, kClsDigit, kActAppend, kStatePosInt);
  b.Set(kStateMinus, kClsDigit, kActAppend, kStateNegInt);
  // "+5" yields kTokInteger like "5", and "-5" kTokNegative; "+5f" and "-2.5f" end as kTokFloat
  // with the F taken in, while "+1e3" is a kTokDouble.
  const int signedInts[][2] = {{kStatePosInt, kTokInteger}, {kStateNegInt, kTokNegative}};
  for (const auto& [s, kind] : signedInts) {
    b.SetAll(s, kActAcceptBefore, kind);
    b.Set(s, kClsDigit, kActAppend, s);
    b.Set(s, kClsDot, kActAppend, kStateDot);
    b.Set(s, kClsE, kActAppend, kStateExponent);
    b.Set(s, kClsF, kActAcceptWith, kTokFloat);
  }
  b.Set(kStateDot, kClsDigit, kActAppend, kStateFraction);
  b.SetAll(kStateFraction, kActAcceptBefore, kTokDouble);
  b.Set(kStateFraction, kClsDigit, kActAppend, kStateFraction);
  b.Set(kStateFraction, kClsE, kActAppend, kStateExponent);
  b.Set(kStateFraction, kClsF, kActAcceptWith, kTokFloat);
  b.SetWhere(kStateExponent, IsSign, kActAppend, kStateExponentSign);
  b.Set(kStateExponent, kClsDigit, kActAppend, kStateExponentDigits);
  b.Set(kStateExponentSign, kClsDigit, kActAppend, kStateExponentDigits);
  b.SetAll(kStateExponentDigits, kActAcceptBefore, kTokDouble);
  b.Set(kStateExponentDigits, kClsDigit, kActAppend, kStateExponentDigits);
  b.Set(kStateExponentDigits, kClsF, kActAcceptWith, kTokFloat);

  // Strings: a doubled quote stands for one.
  b.SetAll(kStateString, kActAppend, kStateString);
  // A quote moves to StringQuote unkept; a second quote appends one and resumes, anything else
  // ends the string before it. Example: "a""b" gives a"b. A string may not span lines.
  b.Set(kStateString, kClsQuote, kActSkip, kStateStringQuote);
  b.Set(kStateString, kClsLF, kActError, 0);
  b.Set(kStateString, kClsCR, kActError, 0);
  b.Set(kStateString, kClsEnd, kActError, 0);
  b.SetAll(kStateStringQuote, kActAcceptBefore, kTokString);
  b.Set(kStateStringQuote, kClsQuote, kActAppend, kStateString);

  // "[" opens a tag unless a digit, space or sign makes it a range.
  const Builder::Component rangeFirst = b.RealList(2, kClsRBracket, kTokRange);
  // "[Tag]" lexes as TagOpen, an identifier and TagClose, while "[1, 2.5]" is one kTokRange; "[
  // Tag]" enters the range's spaceBefore, where a letter has no transition set.
  b.SetAll(kStateLBracket, kActAcceptBefore, kTokTagOpen);
  b.Set(kStateLBracket, kClsSpace, kActAppend, rangeFirst.spaceBefore);
  b.Set(kStateLBracket, kClsDigit, kActAppend, rangeFirst.digits);
  b.Set(kStateLBracket, kClsPlus, kActAppend, rangeFirst.sign);
  b.Set(kStateLBracket, kClsMinus, kActAppend, rangeFirst.sign);

  // "<" always begins a vector: three real components separated by commas and closed by ">".
  b.Set(kStateStart, kClsLess, kActAppend, b.RealList(3, kClsGreater, kTokVector).spaceBefore);

  // "(": a cast, a point (two integers) or a rect (four integers).
  Builder::Component ints[4]{};
  for (auto& k : ints) k = b.NewComponent(false);
  b.WireComponent(ints[0], ints[1].spaceBefore, -1, 0);
  // Only the second and fourth integers may meet ")": "(1, 2)" is a point, "(1, 2, 3, 4)" a rect,
  // and after a third integer ")" has no transition set.
  b.WireComponent(ints[1], ints[2].spaceBefore, kClsRParen, kTokPoint);
  b.WireComponent(ints[2], ints[3].spaceBefore, -1, 0);
  b.WireComponent(ints[3], -1, kClsRParen, kTokRect);
  const int paren = ints[0].spaceBefore;
  b.Set(kStateStart, kClsLParen, kActAppend, paren);
  const int dword[] = {paren, kStateCastD, kStateCastDW, kStateCastDWO, kStateCastDWOR, kStateCastDWORD};
  const int dwordClasses[] = {kClsLParen, kClsD, kClsW, kClsO, kClsR, kClsD};
  b.Word(dword, dwordClasses, 6);
  const int flt[] = {paren, kStateCastF, kStateCastFL, kStateCastFLO, kStateCastFLOA, kStateCastFLOAT};
  const int fltClasses[] = {kClsLParen, kClsF, kClsL, kClsO, kClsA, kClsT};
  b.Word(flt, fltClasses, 6);
  const int byt[] = {paren, kStateCastB, kStateCastBY, kStateCastBYT, kStateCastBYTE};
  const int bytClasses[] = {kClsLParen, kClsB, kClsY, kClsT, kClsE};
  b.Word(byt, bytClasses, 5);
  b.CastEnd(kStateCastDWORD, kTokDwordCast);
  b.CastEnd(kStateCastFLOAT, kTokFloatCast);
  b.CastEnd(kStateCastBYTE, kTokByteCast);

  // A throw during constant evaluation makes the constinit initialisation of kLexTable fail to
  // compile.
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
