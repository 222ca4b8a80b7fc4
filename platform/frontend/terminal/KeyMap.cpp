/*
 * Turns the codes ncurses delivers into the window system's keys and modifiers. MapKey sends
 * function-key codes to MapFunctionKey, which uses a fixed table, then the F1 to F12 range, then
 * the Alt-arrow codes from kAltArrows. Plain characters are handled by MapKey itself. An Escape
 * just before a key adds Alt, and keys with no mapping give nullopt.
 */
#include "platform/frontend/terminal/KeyMap.h"

#include <curses.h>

namespace terminal {
namespace {

std::optional<MappedKey> MapFunctionKey(int code) {
  using namespace window;
  switch (code) {
    case KEY_UP:
      return MappedKey{kKeyUp, kModNone};
    case KEY_DOWN:
      return MappedKey{kKeyDown, kModNone};
    case KEY_LEFT:
      return MappedKey{kKeyLeft, kModNone};
    case KEY_RIGHT:
      return MappedKey{kKeyRight, kModNone};
    case KEY_SLEFT:
      return MappedKey{kKeyLeft, kModShift};
    case KEY_SRIGHT:
      return MappedKey{kKeyRight, kModShift};
    case KEY_SR:
      return MappedKey{kKeyUp, kModShift};
    case KEY_SF:
      return MappedKey{kKeyDown, kModShift};
    case KEY_HOME:
      return MappedKey{kKeyHome, kModNone};
    case KEY_END:
      return MappedKey{kKeyEnd, kModNone};
    case KEY_SHOME:
      return MappedKey{kKeyHome, kModShift};
    case KEY_SEND:
      return MappedKey{kKeyEnd, kModShift};
    case KEY_PPAGE:
      return MappedKey{kKeyPageUp, kModNone};
    case KEY_NPAGE:
      return MappedKey{kKeyPageDown, kModNone};
    case KEY_IC:
      return MappedKey{kKeyInsert, kModNone};
    case KEY_DC:
      return MappedKey{kKeyDelete, kModNone};
    case KEY_BACKSPACE:
      return MappedKey{kKeyBackspace, kModNone};
    case KEY_ENTER:
      return MappedKey{kKeyEnter, kModNone};
    case KEY_BTAB:
      return MappedKey{kKeyTab, kModShift};
    default:
      break;
  }
  // The offset from F1 is added to kKeyF1: KEY_F(3) gives kKeyF1 + 2.
  if (code >= KEY_F(1) && code <= KEY_F(12)) return MappedKey{kKeyF1 + (code - KEY_F(1)), kModNone};
  // Codes above ncurses' own that the Screen assigns to the Alt-arrow sequences.
  for (const AltArrow& a : kAltArrows) {
    if (code == a.code) return MappedKey{a.key, kModAlt};
  }
  return std::nullopt;
}

}  // namespace

std::optional<MappedKey> MapKey(int code, bool functionKey, bool afterEscape) {
  using namespace window;
  if (functionKey) {
    auto mapped = MapFunctionKey(code);
    // Alt is added to any modifier the code already carries: Escape then KEY_SLEFT gives Left with
    // Shift and Alt.
    if (mapped && afterEscape) mapped->modifiers |= kModAlt;
    return mapped;
  }
  const int alt = afterEscape ? kModAlt : kModNone;
  switch (code) {
    case '\r':
    case '\n':
      return MappedKey{kKeyEnter, alt};
    case '\t':
      return MappedKey{kKeyTab, alt};
    // Terminals send Backspace as either 8 or 127.
    case 8:
    case 127:
      return MappedKey{kKeyBackspace, alt};
    case 27:
      // A second Escape right after an Escape gives nothing; only a lone Escape is the Escape key.
      return afterEscape ? std::nullopt : std::optional(MappedKey{kKeyEscape, kModNone});
    default:
      break;
  }
  if (code >= 32 && code < 127) return MappedKey{code, alt};
  // Control codes are Ctrl with a letter: 1 gives 'a', 26 gives 'z'; 8, 9, 10 and 13 are taken by
  // the cases above.
  if (code >= 1 && code <= 26) return MappedKey{'a' + code - 1, kModCtrl | alt};
  // Other characters are outside the single-byte texts of the window.
  return std::nullopt;
}

}  // namespace terminal
