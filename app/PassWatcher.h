// The hang watch's thread: wakes when HangWatch says a check is due (about
// once a second, never spinning), pings the service manager's watchdog for
// passes that came back, and calls the hang action when the engine has
// completed no pass for the limit.
//
// A thread of its own, because the window thread may itself wait (bounded)
// on a lock the stuck engine thread holds, and the stuck thread cannot tell
// anybody anything. The update thread reaches it only through PassHook's
// function, which owns the time stamp it writes: a thread stranded in the
// engine may call it after this object is gone.
//
// Arm and Disarm from any thread; the actions run on the watcher thread
// (the hang action need not return: it may end the process). The
// destructor ends and joins the watcher thread.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "app/HangWatch.h"
#include "platform/os/Thread.h"

namespace app {

class PassWatcher {
 public:
  struct Actions {
    std::function<void()> ping;
    std::function<void(uint64_t silentMs)> hung;
  };

  PassWatcher(HangWatchSettings settings, Actions actions);
  ~PassWatcher();
  PassWatcher(const PassWatcher&) = delete;
  PassWatcher& operator=(const PassWatcher&) = delete;

  bool Start(std::string* error = nullptr);

  // For the update thread: stamps the moment each pass came back.
  std::function<void()> PassHook() const;

  void Arm();
  void Disarm();

 private:
  // The last pass's time plus 1; 0 while none came back.
  using Beat = std::atomic<uint64_t>;

  void Run();

  Actions actions_;
  std::shared_ptr<Beat> beat_ = std::make_shared<Beat>(0);
  std::mutex mutex_;
  std::condition_variable changed_;
  HangWatch watch_;      // mutex_
  bool ending_ = false;  // mutex_
  platform::Thread thread_;
};

}  // namespace app
