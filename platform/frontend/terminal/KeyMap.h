// Terminal keys to the window system's keys. Pure; any thread.
//
// ncurses reports a key either as a character or, with keypad mode, as a
// function key code (KEY_UP, KEY_BTAB, ...). An Escape followed at once by
// another key is that key with Alt; a lone Escape is Escape.
#pragma once

#include <optional>

#include "platform/window/Message.h"

namespace terminal {

// Codes the Screen has ncurses deliver for Alt with an arrow key (beyond
// ncurses' own key codes), and the sequences that send them.
struct AltArrow {
  const char* sequence;
  int code;
  int key;  // the window::Key it maps to, with Alt
};
inline constexpr int kAltArrowCodeBase = 0x1000;
inline constexpr AltArrow kAltArrows[] = {
    {"\x1b[1;3A", kAltArrowCodeBase + 0, window::kKeyUp},
    {"\x1b[1;3B", kAltArrowCodeBase + 1, window::kKeyDown},
    {"\x1b[1;3C", kAltArrowCodeBase + 2, window::kKeyRight},
    {"\x1b[1;3D", kAltArrowCodeBase + 3, window::kKeyLeft},
};

struct MappedKey {
  int key = 0;        // window::Key or a printable character
  int modifiers = 0;  // window::KeyModifier bits
  friend bool operator==(const MappedKey&, const MappedKey&) = default;
};

// `code` is what wget_wch delivered, `functionKey` whether it returned
// KEY_CODE_YES, `afterEscape` whether an Escape came right before it.
// Nothing for keys the window has no use for.
std::optional<MappedKey> MapKey(int code, bool functionKey, bool afterEscape);

}  // namespace terminal
