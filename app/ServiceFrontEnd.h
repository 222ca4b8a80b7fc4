// The headless front end as the unattended program runs it: the stream
// front end, plus the player count read from the window for the service
// manager's status, and an output hold for the program's end after a hang.
//
// OutputHold: the watcher thread that ends the program after a hang asks
// the window thread to stop writing before it writes its own last line, so
// no console line is cut by it. The window thread parks for good at its
// next wait; when it does not come there in time (it may itself be waiting
// on the stuck engine's lock, bounded), the end goes ahead without it.
// Hold may be asked from any thread, also after the front end is gone.
//
// ServiceFrontEnd: window thread, as HeadlessFrontEnd. The report and the
// hold must outlive it.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>

#include "app/ServiceReport.h"
#include "platform/frontend/headless/HeadlessFrontEnd.h"
#include "platform/os/ManualResetEvent.h"

namespace app {

class OutputHold {
 public:
  // True when the window thread stopped writing within `grace`.
  bool Hold(std::chrono::milliseconds grace);
  // Window thread: parks for good once a hold was asked.
  void ParkIfAsked();
  // The window thread's waker, set while a front end lives.
  void SetWake(std::function<void()> wake);

 private:
  std::atomic<bool> asked_{false};
  platform::ManualResetEvent parked_;
  std::mutex wakeMutex_;
  std::function<void()> wake_;  // wakeMutex_
};

class ServiceFrontEnd final : public window::HeadlessFrontEnd {
 public:
  ServiceFrontEnd(window::WindowSystem& system, window::HeadlessConfig config, ServiceReport& report, OutputHold& hold);
  ~ServiceFrontEnd() override;

  void Wait(int timeoutMs) override;
  void Draw(window::WindowSystem& system) override;

 private:
  ServiceReport& report_;
  OutputHold& hold_;
  std::string players_;  // the count text last told
};

}  // namespace app
