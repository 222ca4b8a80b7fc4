// Terminal keys as the window sees them: function keys, control characters,
// Alt as a leading Escape, and keys the window has no use for.

#include <curses.h>
#include <gtest/gtest.h>

#include "platform/frontend/terminal/KeyMap.h"

namespace platform_test {

namespace {

using terminal::MappedKey;
using namespace window;

TEST(TerminalKeys, MapsTerminalCodesToWindowKeys) {
  struct Case {
    int code;
    bool functionKey;
    bool afterEscape;
    MappedKey want;
  } cases[] = {
      {KEY_UP, true, false, {kKeyUp, kModNone}},
      {KEY_DOWN, true, false, {kKeyDown, kModNone}},
      {KEY_LEFT, true, false, {kKeyLeft, kModNone}},
      {KEY_RIGHT, true, false, {kKeyRight, kModNone}},
      {KEY_HOME, true, false, {kKeyHome, kModNone}},
      {KEY_END, true, false, {kKeyEnd, kModNone}},
      {KEY_PPAGE, true, false, {kKeyPageUp, kModNone}},
      {KEY_NPAGE, true, false, {kKeyPageDown, kModNone}},
      {KEY_DC, true, false, {kKeyDelete, kModNone}},
      {KEY_BACKSPACE, true, false, {kKeyBackspace, kModNone}},
      {KEY_ENTER, true, false, {kKeyEnter, kModNone}},
      {KEY_BTAB, true, false, {kKeyTab, kModShift}},
      {KEY_F(4), true, false, {kKeyF1 + 3, kModNone}},
      {KEY_UP, true, true, {kKeyUp, kModAlt}},
      {terminal::kAltArrowCodeBase + 1, true, false, {kKeyDown, kModAlt}},  // the xterm Alt+Down sequence
      {'\n', false, false, {kKeyEnter, kModNone}},
      {'\r', false, false, {kKeyEnter, kModNone}},
      {'\t', false, false, {kKeyTab, kModNone}},
      {127, false, false, {kKeyBackspace, kModNone}},
      {8, false, false, {kKeyBackspace, kModNone}},
      {27, false, false, {kKeyEscape, kModNone}},
      {'k', false, false, {'k', kModNone}},
      {'K', false, false, {'K', kModNone}},
      {' ', false, false, {' ', kModNone}},
      {'~', false, false, {'~', kModNone}},
      {'k', false, true, {'k', kModAlt}},  // ESC k: Alt+K
      {'N', false, true, {'N', kModAlt}},
      {1, false, false, {'a', kModCtrl}},  // Ctrl+A
  };
  for (const auto& c : cases) {
    const auto got = terminal::MapKey(c.code, c.functionKey, c.afterEscape);
    ASSERT_TRUE(got.has_value()) << c.code;
    EXPECT_EQ(*got, c.want) << c.code << (c.functionKey ? " (function key)" : "");
  }
}

TEST(TerminalKeys, IgnoresWhatTheWindowCannotUse) {
  EXPECT_FALSE(terminal::MapKey(KEY_MOUSE, true, false));  // mouse events come separately
  EXPECT_FALSE(terminal::MapKey(KEY_RESIZE, true, false));
  EXPECT_FALSE(terminal::MapKey(0xE9, false, false));  // a character beyond single-byte text
  EXPECT_FALSE(terminal::MapKey(0x263A, false, false));
  EXPECT_FALSE(terminal::MapKey(27, false, true));  // Escape twice: the front end sends the first alone
}

}  // namespace

}  // namespace platform_test
