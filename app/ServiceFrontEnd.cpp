/*
 * OutputHold links the hang-ending thread and the window thread: Hold raises a flag, wakes the
 * window thread through the waker ServiceFrontEnd registers while it lives, and waits up to the
 * grace for it to park; ServiceFrontEnd also reports the players control's text when it changes.
 */
#include "app/ServiceFrontEnd.h"

#include <utility>

#include "platform/window/Dialog.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"

namespace app {

bool OutputHold::Hold(std::chrono::milliseconds grace) {
  asked_.store(true);
  {
    // The lock keeps the front end's destructor from clearing the waker while it is being called.
    std::lock_guard lock(wakeMutex_);
    if (wake_) wake_();
  }
  return parked_.Wait(grace);
}

void OutputHold::ParkIfAsked() {
  if (!asked_.load()) return;
  parked_.Set();
  // The program ends from the other thread; nothing is left to do here.
  const platform::ManualResetEvent never;
  for (;;) (void)never.Wait(platform::kWaitForever);
}

void OutputHold::SetWake(std::function<void()> wake) {
  std::lock_guard lock(wakeMutex_);
  wake_ = std::move(wake);
}

ServiceFrontEnd::ServiceFrontEnd(window::WindowSystem& system, window::HeadlessConfig config, ServiceReport& report,
                                 OutputHold& hold)
    : HeadlessFrontEnd(system, std::move(config)), report_(report), hold_(hold) {
  hold_.SetWake([this] { Wake(); });
}

ServiceFrontEnd::~ServiceFrontEnd() { hold_.SetWake(nullptr); }

void ServiceFrontEnd::Wait(int timeoutMs) {
  // Checked on both sides of the wait, so a hold asked during it parks the thread before anything
  // more is written.
  hold_.ParkIfAsked();
  HeadlessFrontEnd::Wait(timeoutMs);
  hold_.ParkIfAsked();
}

void ServiceFrontEnd::Draw(window::WindowSystem& system) {
  HeadlessFrontEnd::Draw(system);
  for (window::Window* window : system.ZOrder()) {
    const auto* dialog = dynamic_cast<window::Dialog*>(window);
    const window::Control* players = dialog ? dialog->GetDlgItem(res::kIdcPlayers) : nullptr;
    if (players == nullptr) continue;
    if (players->GetWindowText() != players_) {
      players_ = players->GetWindowText();
      report_.OnPlayersText(players_);
    }
    // Only the first dialog found with the players control counts.
    return;
  }
}

}  // namespace app
