#include "app/ServiceReport.h"

#include <cctype>
#include <utility>

#include "res/StringTable.h"

namespace app {

ServiceReport::ServiceReport(platform::ServiceNotifier& notifier, std::function<void(bool)> arm)
    : notifier_(notifier),
      arm_(std::move(arm)),
      runningLine_(res::LoadStringOrEmpty(res::kIdsRunning)),
      stoppedLine_(res::LoadStringOrEmpty(res::kIdsStopped)) {}

void ServiceReport::OnConsoleLine(std::string_view line) {
  if (line == runningLine_ && !running_ && !stopping_) {
    running_ = true;
    notifier_.Ready();
    SendStatus(RunningStatus());
    // Armed last: the watcher's first WATCHDOG=1 may follow at once, and
    // the manager is to read READY and STATUS before it.
    if (arm_) arm_(true);
  } else if (line == stoppedLine_ && running_) {
    // A stop the engine's failure made: the program stays, the server does
    // not, so neither a hang nor a ping is owed any more.
    running_ = false;
    if (arm_) arm_(false);
    SendStatus(stoppedLine_);
  }
}

void ServiceReport::OnPlayersText(std::string_view text) {
  // Before the first transfer the control still shows its template text.
  if (text.empty() || !std::isdigit(static_cast<unsigned char>(text.front()))) return;
  players_ = text;
  if (running_) SendStatus(RunningStatus());
}

void ServiceReport::OnStopRequested() {
  if (stopping_) return;
  stopping_ = true;
  running_ = false;
  if (arm_) arm_(false);
  notifier_.Stopping();
}

std::string ServiceReport::RunningStatus() const {
  return players_.empty() ? runningLine_ : runningLine_ + " Players: " + players_;
}

void ServiceReport::SendStatus(const std::string& text) {
  if (text == status_) return;
  status_ = text;
  notifier_.Status(text);
}

}  // namespace app
