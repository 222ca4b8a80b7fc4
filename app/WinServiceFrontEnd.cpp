/*
 * Wraps the stream front end, forwarding each call to it, and watches the console dialog spotted
 * as windows are created. After each wait and draw, Offer passes its players text through
 * StatusThrottle; while a change is held back, Wait caps its timeout at the gap so the change goes
 * out without input.
 */
#include "app/WinServiceFrontEnd.h"

#include "platform/frontend/headless/HeadlessFrontEnd.h"
#include "platform/window/Control.h"
#include "platform/window/Dialog.h"
#include "res/ControlIds.h"

namespace app {

namespace {

std::string PlayersText(const window::Dialog& console) {
  const window::Control* players = console.GetDlgItem(res::kIdcPlayers);
  return players != nullptr ? players->GetWindowText() : std::string();
}

}  // namespace

std::optional<std::string> StatusThrottle::Offer(const std::string& text, Clock::time_point now) {
  if (published_ && *published_ == text) return std::nullopt;
  // A change 3 s after the last publication, with the 10 s gap, is held; the next Offer at or
  // after 10 s sends it.
  if (published_ && now - at_ < gap_) return std::nullopt;
  published_ = text;
  at_ = now;
  return text;
}

std::string ServiceStatusText(const std::string& base, const std::string& players) {
  return base + " - players: " + players;
}

WinServiceFrontEnd::WinServiceFrontEnd(std::unique_ptr<window::HeadlessFrontEnd> streams, Publish publish)
    : streams_(std::move(streams)), publish_(std::move(publish)) {}

WinServiceFrontEnd::~WinServiceFrontEnd() = default;

void WinServiceFrontEnd::Wait(int timeoutMs) {
  // A change held back by the gap is published without waiting for input.
  const bool waiting = console_ != nullptr && throttle_.Waiting(PlayersText(*console_));
  const int gapMs = static_cast<int>(std::chrono::milliseconds(kStatusGap).count());
  // The gap is 10000 ms; a negative timeout counts as longer than that and is cut to it too.
  streams_->Wait(waiting && (timeoutMs < 0 || timeoutMs > gapMs) ? gapMs : timeoutMs);
  Offer();
}

void WinServiceFrontEnd::Wake() { streams_->Wake(); }

void WinServiceFrontEnd::Draw(window::WindowSystem& system) {
  streams_->Draw(system);
  Offer();
}

std::optional<int> WinServiceFrontEnd::AnswerMessageBox(const window::MessageBoxModel& box) {
  return streams_->AnswerMessageBox(box);
}

void WinServiceFrontEnd::OnWaitCursorChanged(int count) { streams_->OnWaitCursorChanged(count); }

void WinServiceFrontEnd::OnWindowCreated(window::Window& window) {
  streams_->OnWindowCreated(window);
  auto* dialog = dynamic_cast<window::Dialog*>(&window);
  // Only the first dialog holding both the players and the console controls is taken.
  if (console_ == nullptr && dialog != nullptr && dialog->GetDlgItem(res::kIdcPlayers) != nullptr &&
      dialog->GetDlgItem(res::kIdcConsole) != nullptr) {
    console_ = dialog;
  }
}

void WinServiceFrontEnd::OnWindowDestroyed(window::Window& window) {
  // Cleared before forwarding, so Offer never reads a destroyed dialog.
  if (&window == console_) console_ = nullptr;
  streams_->OnWindowDestroyed(window);
}

void WinServiceFrontEnd::Offer() {
  if (console_ == nullptr || !publish_) return;
  const std::string players = PlayersText(*console_);
  if (players.empty()) return;  // before the server runs
  if (const auto text = throttle_.Offer(players, StatusThrottle::Clock::now())) publish_(*text);
}

}  // namespace app
