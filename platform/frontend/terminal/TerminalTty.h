// What the window learns about its terminal device from the system: whether
// the keyboard's stream has ended (a closed terminal, input from /dev/null),
// and whether the window may be drawn there at all (a terminal that can
// place the cursor, and the program in the terminal's foreground, since a
// background job that touches the terminal is stopped by it).
//
// Plain functions of the descriptors and the terminal name; any thread.
#pragma once

#include <string>

namespace terminal {

// Whether `fd` is at its end: it reads as ready while it holds nothing,
// or the terminal behind it hung up. Call it only after the keys that were
// ready have been read (a ready descriptor that gave no key). A byte that
// arrives meanwhile is left for the next read.
bool InputAtEnd(int fd);

// What the system says about a terminal that is to carry the window.
struct TtyTraits {
  std::string name;            // $TERM ("" when unset)
  bool canPlaceCursor = true;  // the terminal description has cursor addressing
  bool foreground = true;      // the process group owns the terminal
};

// The traits of the terminal named `name` on `inFd` and `outFd` (their
// foreground process group, and the description's cursor addressing). A name without a description (or none) counts
// as one that can place the cursor: the screen falls back to xterm then.
TtyTraits ProbeTty(const std::string& name, int inFd, int outFd);

// Why the window cannot be drawn, as the operator should read it (naming
// -headless, which runs without it), or "" when it can.
std::string WindowRefusal(const TtyTraits& traits);

}  // namespace terminal
