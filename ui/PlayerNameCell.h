// The text of a player's cell in the player list's Name column: the name,
// then the address it joined from, "Ripper - [127.0.0.3]".
//
// The name comes first because it is what the operator looks for, and
// both front ends cut a cell that is too narrow at its right end (Windows
// with its ellipsis, the terminal with a "~"): the address gives way
// first, and a long name hides it altogether, on Windows and in the
// terminal alike. Rows stay apart by the Id column.
//
// Pure function; any thread.
#pragma once

#include <string>
#include <string_view>

namespace ui {

std::string PlayerNameCell(std::string_view name, std::string_view address);

}  // namespace ui
