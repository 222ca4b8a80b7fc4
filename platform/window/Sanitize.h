// Text from outside the program (engine output, player names, typed input)
// made harmless before it reaches a terminal or a log stream.
#pragma once

#include <string>
#include <string_view>

namespace win {

// For a terminal: control characters other than TAB as ^X (ESC as ^[, DEL
// as ^?), bytes from 0x80 as \xNN. Nothing the terminal could interpret
// remains.
std::string SanitizeForTerminal(std::string_view text);

// For a pipe or file: control characters other than TAB as ^X, so every
// line stays one line and carries no escape sequence; other bytes unchanged.
std::string SanitizeForStream(std::string_view text);

}  // namespace win
