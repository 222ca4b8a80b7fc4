// What the headless program tells a service manager, decided from what the
// console window shows: READY=1 once "Server is running." is printed (and
// the hang watch armed), STATUS= with the window's player count while the
// server runs, STOPPING=1 once when the stop begins (a stop signal) or the
// window ends, and the watch disarmed whenever the server stops. WATCHDOG=1
// is not sent from here: it stands for update passes (PassWatcher).
//
// Window thread only. The notifier and the arm function must outlive it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/os/ServiceNotifier.h"

namespace app {

class ServiceReport {
 public:
  // `arm(true)` arms the hang watch, `arm(false)` disarms it.
  ServiceReport(platform::ServiceNotifier& notifier, std::function<void(bool)> arm);

  // A console line as printed (the game's code page, no line end).
  void OnConsoleLine(std::string_view line);
  // The window's player count text ("3/16"), after every change of the window.
  void OnPlayersText(std::string_view text);
  void OnStopRequested();
  void OnEnded() { OnStopRequested(); }

 private:
  void SendStatus(const std::string& text);
  std::string RunningStatus() const;

  platform::ServiceNotifier& notifier_;
  std::function<void(bool)> arm_;
  const std::string runningLine_;
  const std::string stoppedLine_;
  std::string players_;  // the last count text that reads as one
  std::string status_;   // the last STATUS sent
  bool running_ = false;
  bool stopping_ = false;
};

}  // namespace app
