// One question put to the terminal description database without taking the
// terminal over. Kept apart from the rest of the front end: the database's
// header declares a `struct term` that collides with our namespace.
// Any thread (it swaps ncurses' current description for a moment, so not
// while another thread draws).
#pragma once

#include <optional>
#include <string>

namespace terminfo {

// Whether the description of `name` has cursor addressing; nothing when
// there is no description of that name.
std::optional<bool> CanPlaceCursor(const std::string& name, int outFd);

}  // namespace terminfo
