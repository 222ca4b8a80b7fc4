/*
 * Loads the named terminal description into ncurses just long enough to look up its
 * cursor-addressing string, then puts back whichever description was current before.
 */
#include "platform/frontend/terminal/Terminfo.h"

#include <curses.h>
#include <term.h>

namespace terminfo {

std::optional<bool> CanPlaceCursor(const std::string& name, int outFd) {
  int error = 0;
  TERMINAL* previous = cur_term;
  std::optional<bool> answer;
  if (setupterm(name.c_str(), outFd, &error) == OK) {
    const char* cup = tigetstr("cup");
    answer = cup != nullptr && cup != reinterpret_cast<char*>(-1);
    del_curterm(cur_term);
  }
  set_curterm(previous);
  return answer;
}

}  // namespace terminfo
