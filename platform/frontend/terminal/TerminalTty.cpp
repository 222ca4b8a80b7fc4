#include "platform/frontend/terminal/TerminalTty.h"

#include <curses.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/frontend/terminal/Terminfo.h"

namespace terminal {

bool InputAtEnd(int fd) {
  if (fd < 0) return false;
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, 0) <= 0) return false;
  if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) return true;
  if ((p.revents & POLLIN) == 0) return false;
  // Ready, yet nothing to read: the end of the stream. Devices that cannot
  // count what they hold (/dev/null) are asked by reading.
  int pending = 0;
  if (ioctl(fd, FIONREAD, &pending) == 0) return pending == 0;
  char byte = 0;
  const ssize_t got = read(fd, &byte, 1);
  if (got == 1) {
    ungetch(static_cast<unsigned char>(byte));
    return false;
  }
  return got == 0;
}

TtyTraits ProbeTty(const std::string& name, int inFd, int outFd) {
  TtyTraits t;
  t.name = name;
  // A job started with "&" shares the terminal but not its foreground; the
  // screen sets the terminal up through its output and reads the input.
  for (const int fd : {inFd, outFd}) {
    if (fd < 0 || isatty(fd) != 1) continue;
    const pid_t owner = tcgetpgrp(fd);
    if (owner >= 0 && owner != getpgrp()) t.foreground = false;
  }
  // The description alone, without taking the terminal over. A name
  // without a description is left to the screen, which falls back to xterm.
  if (name.empty()) return t;
  t.canPlaceCursor = terminfo::CanPlaceCursor(name, outFd).value_or(true);
  return t;
}

std::string WindowRefusal(const TtyTraits& t) {
  if (!t.foreground) {
    return "the console window needs the terminal in the foreground, but this is a background job; "
           "run it in the foreground, or use -headless to run without the window";
  }
  if (!t.canPlaceCursor) {
    return "the terminal \"" + t.name +
           "\" cannot draw the console window (it cannot place the cursor); "
           "use -headless to run without the window";
  }
  return "";
}

}  // namespace terminal
