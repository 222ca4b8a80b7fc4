// Reads one standard input descriptor ahead on a thread of its own, so the
// loop can wait for input with WaitForMultipleObjects beside its events
// (anonymous pipes and consoles do not signal readiness themselves).
//
// One pump per descriptor for the life of the process, started on first
// use and never stopped: its thread sits in a blocking read that only the
// end of the input or the end of the process finishes. Ready() and Take()
// may be called from any thread; the reader thread only appends.
#pragma once

#include <cstddef>

namespace platform {

class InputPump {
 public:
  // The pump of `fd`, started on the first call; null when `fd` has no
  // system handle or no thread can be started.
  static InputPump* For(int fd);

  // An event (HANDLE), signalled while bytes or the end are waiting.
  void* Ready() const;

  // Moves up to `size` read-ahead bytes into `buffer`: the count, 0 once
  // the input has ended and everything was taken, -1 when nothing is
  // waiting yet.
  long Take(char* buffer, size_t size);

  struct State;

 private:
  explicit InputPump(State* state) : state_(state) {}
  State* state_;  // shared with the reader thread; never freed
};

}  // namespace platform
