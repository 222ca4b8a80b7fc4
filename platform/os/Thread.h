// One worker thread, owned by this object (RAII).
//
// Start runs a function on a new thread. Join waits a bounded time for it to
// end. A thread that never ends cannot be killed safely on POSIX, so its
// owner may Abandon it instead: the thread is detached and keeps running.
// Because of that, everything a thread function touches must stay alive as
// long as the function may run: the function owns its shared state through
// std::shared_ptr (capture it by value), and a caller that abandons a thread
// must never free anything the stuck thread may still be inside.
//
// The destructor of a thread that is still running and was not abandoned
// waits for it to end (without a time limit).
//
// A Thread object is driven by one owning thread (Start/Join/Abandon are not
// meant to race each other); HasEnded may be asked from any thread.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "platform/os/ManualResetEvent.h"

namespace platform {

class Thread {
 public:
  using Function = std::function<void()>;

  Thread() = default;
  ~Thread();
  Thread(const Thread&) = delete;
  Thread& operator=(const Thread&) = delete;

  // Starts `fn` on a new thread. False when this object still owns a running
  // thread, or when the system refuses a new thread; `error` (if given)
  // then receives the reason. A previous thread that has ended is joined
  // first, so one object can be started again and again. `fn` must not let
  // an exception escape (that ends the process, as with std::thread).
  bool Start(Function fn, std::string* error = nullptr);

  // True while this object owns a started thread that was neither joined
  // nor abandoned (it may have ended already).
  bool IsStarted() const { return state_ != nullptr; }

  // True when the function has returned, or nothing was started.
  bool HasEnded() const;

  // Waits at most `timeout` for the function to return. True when it has
  // (the thread is then joined and IsStarted is false), also when nothing
  // was started. False when it is still running; the thread stays owned.
  // kWaitForever (ManualResetEvent.h) or longer waits without limit.
  bool Join(std::chrono::milliseconds timeout);

  // Gives up on the thread: detaches it and forgets it. Use only after Join
  // failed; see the lifetime rule above. Nothing happens when nothing runs.
  void Abandon();

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace platform
