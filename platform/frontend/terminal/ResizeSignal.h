// Watches SIGWINCH for the terminal window instead of ncurses. ncurses
// installs its own handler at newterm only when none is there, and its
// handler hands a resize over as a key in the middle of whatever it is
// reading: a resize that lands while it waits to see whether an ESC starts
// a sequence drops that Escape (the stop question never opens). With this
// handler in place first, ncurses keeps out; a resize only marks itself
// pending and wakes the loop, which takes the new size between keys.
//
// Installed in the constructor, the previous handler restored in the
// destructor; at most one exists at a time (the handler needs one
// process-wide slot). Window thread only; the handler may run anywhere and
// touches only lock-free atomics and the wake pipe.
#pragma once

namespace platform {
class WakePipe;
}

namespace terminal {

class ResizeSignal {
 public:
  ResizeSignal();
  ~ResizeSignal();
  ResizeSignal(const ResizeSignal&) = delete;
  ResizeSignal& operator=(const ResizeSignal&) = delete;

  // False when another one is installed or the system refused.
  bool IsInstalled() const { return installed_; }

  // The pipe a resize wakes (null: none). It must outlive its registration:
  // clear it before the pipe goes.
  void WakeOnResize(platform::WakePipe* pipe);

  // True once per burst of resizes since the previous call.
  bool Take();

 private:
  bool installed_ = false;
};

}  // namespace terminal
