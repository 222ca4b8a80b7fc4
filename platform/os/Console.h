// The program's console, and the last word to an operator who may have
// none. Called from the main thread once the window is up or gone.
#pragma once

#include <string_view>

namespace platform {

// Windows: lets go of the console the program was started with, so that
// the one Windows gives a console program started from Explorer goes away
// and Ctrl+C in a command prompt no longer reaches the program; redirected
// standard handles stay valid. Nothing on POSIX, where the terminal is
// the window's screen.
void DetachConsole();

// An error that ends the program, told where the operator sees it: a
// system message box with the error icon, owned by no window, on Windows
// (a windowed program may have no console); "caption: text" and a line
// feed on standard error elsewhere.
void ShowFatalError(std::string_view caption, std::string_view text);

}  // namespace platform
