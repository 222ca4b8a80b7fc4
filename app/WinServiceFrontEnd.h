// The front end of the program run as a Windows service: the stream front
// end (console lines to the service's log) and, beside it, the player count
// shown where the service manager shows a service's own text, its
// description. The count is read from the console window's "Players" text,
// as a person would read it, and published when it changes, at most once
// per StatusThrottle gap: each publication rewrites the service's
// configuration, which is no place for a stream of updates.
//
// Used on the window thread (Wake excepted, as for every front end).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/window/FrontEnd.h"

namespace window {
class Dialog;
class HeadlessFrontEnd;
}  // namespace window

namespace app {

// Decides when a changed status text is published: at once the first time
// and after a quiet gap, else when the gap since the last publication has
// passed (the caller offers the current text again on every pass, so the
// last change is never lost, only late). A value type; no clock of its own.
class StatusThrottle {
 public:
  using Clock = std::chrono::steady_clock;
  explicit StatusThrottle(std::chrono::milliseconds gap) : gap_(gap) {}

  // The text to publish now, or nothing.
  std::optional<std::string> Offer(const std::string& text, Clock::time_point now);
  // Whether `text` waits for the gap to pass.
  bool Waiting(const std::string& text) const { return published_ && *published_ != text; }

 private:
  std::chrono::milliseconds gap_;
  std::optional<std::string> published_;
  Clock::time_point at_{};
};

// The service's description with the players text of the console ("3/16").
std::string ServiceStatusText(const std::string& base, const std::string& players);

class WinServiceFrontEnd : public window::FrontEnd {
 public:
  using Publish = std::function<void(const std::string&)>;
  static constexpr std::chrono::seconds kStatusGap{10};

  // `publish` receives each players text to show ("3/16").
  WinServiceFrontEnd(std::unique_ptr<window::HeadlessFrontEnd> streams, Publish publish);
  ~WinServiceFrontEnd() override;

  void Wait(int timeoutMs) override;
  void Wake() override;
  void Draw(window::WindowSystem& system) override;
  std::optional<int> AnswerMessageBox(const window::MessageBoxModel& box) override;
  void OnWaitCursorChanged(int count) override;
  void OnWindowCreated(window::Window& window) override;
  void OnWindowDestroyed(window::Window& window) override;

 private:
  void Offer();

  std::unique_ptr<window::HeadlessFrontEnd> streams_;
  Publish publish_;
  StatusThrottle throttle_{kStatusGap};
  window::Dialog* console_ = nullptr;  // the window with the players text, while it exists
};

}  // namespace app
