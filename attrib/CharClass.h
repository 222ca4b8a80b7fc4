// Character classes of the attribute-file lexer. Every byte belongs to exactly
// one of the 51 classes; the lexer's transition table is indexed by them, so a
// byte is classified with one array look-up. Byte 0 is the end class: the
// reader hands it out at the end of the input.
#pragma once

#include <array>
#include <cstdint>

namespace attrib {

enum CharClass : uint8_t {
  kClsEnd,
  // Letters that spell the casts DWORD, FLOAT and BYTE, the exponent E and the
  // float suffix F; each class holds the capital and the small letter.
  kClsD,
  kClsW,
  kClsO,
  kClsR,
  kClsE,
  kClsF,
  kClsL,
  kClsA,
  kClsT,
  kClsB,
  kClsY,
  kClsLetter,  // every other letter
  kClsDigit,
  kClsLF,
  kClsCR,
  kClsSpace,
  kClsTab,
  kClsAmp,
  kClsQuote,
  kClsLParen,
  kClsRParen,
  kClsStar,
  kClsPlus,
  kClsMinus,
  kClsDot,
  kClsSlash,
  kClsColon,
  kClsSemicolon,
  kClsLess,
  kClsEquals,
  kClsGreater,
  kClsLBracket,
  kClsRBracket,
  kClsLBrace,
  kClsRBrace,
  kClsBar,
  kClsComma,
  kClsUnderscore,
  kClsHash,
  kClsTilde,
  kClsBackslash,
  kClsApostrophe,
  kClsBang,
  kClsCaret,
  kClsPercent,
  kClsDollar,
  kClsQuestion,
  kClsAt,
  kClsGrave,
  kClsOther,  // control bytes, DEL and every byte from 128 up
  kCharClassCount
};
static_assert(kCharClassCount == 51);

constexpr std::array<uint8_t, 256> BuildCharClasses() {
  std::array<uint8_t, 256> t{};
  for (auto& c : t) c = kClsOther;
  t[0] = kClsEnd;
  for (int c = 'a'; c <= 'z'; ++c) t[c] = t[c - 'a' + 'A'] = kClsLetter;
  constexpr struct {
    char letter;
    uint8_t cls;
  } kSpelling[] = {{'D', kClsD}, {'W', kClsW}, {'O', kClsO}, {'R', kClsR}, {'E', kClsE}, {'F', kClsF},
                   {'L', kClsL}, {'A', kClsA}, {'T', kClsT}, {'B', kClsB}, {'Y', kClsY}};
  for (const auto& s : kSpelling) {
    t[static_cast<unsigned char>(s.letter)] = s.cls;
    t[static_cast<unsigned char>(s.letter - 'A' + 'a')] = s.cls;
  }
  for (int c = '0'; c <= '9'; ++c) t[c] = kClsDigit;
  t['\n'] = kClsLF;
  t['\r'] = kClsCR;
  t[' '] = kClsSpace;
  t['\t'] = kClsTab;
  constexpr struct {
    char ch;
    uint8_t cls;
  } kPunct[] = {{'&', kClsAmp},         {'"', kClsQuote},    {'(', kClsLParen},    {')', kClsRParen},
                {'*', kClsStar},        {'+', kClsPlus},     {'-', kClsMinus},     {'.', kClsDot},
                {'/', kClsSlash},       {':', kClsColon},    {';', kClsSemicolon}, {'<', kClsLess},
                {'=', kClsEquals},      {'>', kClsGreater},  {'[', kClsLBracket},  {']', kClsRBracket},
                {'{', kClsLBrace},      {'}', kClsRBrace},   {'|', kClsBar},       {',', kClsComma},
                {'_', kClsUnderscore},  {'#', kClsHash},     {'~', kClsTilde},     {'\\', kClsBackslash},
                {'\'', kClsApostrophe}, {'!', kClsBang},     {'^', kClsCaret},     {'%', kClsPercent},
                {'$', kClsDollar},      {'?', kClsQuestion}, {'@', kClsAt},        {'`', kClsGrave}};
  for (const auto& p : kPunct) t[static_cast<unsigned char>(p.ch)] = p.cls;
  return t;
}

inline constexpr std::array<uint8_t, 256> kCharClassOf = BuildCharClasses();

}  // namespace attrib
