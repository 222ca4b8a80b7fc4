// kormserv.exe without -headless or -check: the Windows dialog is not built
// yet, so say what does run and fail.
#include <iostream>

#include "app/Modes.h"

int RunWindowMode(const StartOptions&) {
  std::cerr << "kormserv: the console window is not available on Windows yet; "
               "run with -headless or -check\n";
  return 1;
}
