// Test doubles for the window system: a scripted front end on a fake clock.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/TickClock.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"

namespace platform_test {

// Wait() runs the next scripted step (input or any action) if there is one;
// otherwise it moves the fake clock to the end of the timeout. With nothing
// scripted and no timer pending it posts a quit, so a broken test ends
// instead of hanging.
class ScriptedFrontEnd : public window::FrontEnd {
 public:
  ScriptedFrontEnd(window::WindowSystem& system, platform::FakeTickClock& clock) : system_(system), clock_(clock) {}

  void Wait(int timeoutMs) override {
    waits.push_back(timeoutMs);
    if (!script.empty()) {
      auto step = std::move(script.front());
      script.pop_front();
      step(timeoutMs);
      return;
    }
    if (timeoutMs < 0) {
      stalled = true;
      system_.PostQuitMessage(-99);
      return;
    }
    clock_.Advance(static_cast<uint32_t>(timeoutMs));
  }
  void Wake() override { ++wakes; }
  void Draw(window::WindowSystem&) override { ++draws; }
  std::optional<int> AnswerMessageBox(const window::MessageBoxModel& box) override {
    boxes.push_back(box.text);
    if (answers.empty()) return std::nullopt;
    const int a = answers.front();
    answers.pop_front();
    return a;
  }

  // Queues a key press that goes through DispatchInput.
  void Key(int key, int modifiers = window::kModNone) {
    script.push_back([this, key, modifiers](int) {
      consumed.push_back(system_.DispatchInput(window::Message::KeyDown(key, modifiers)));
    });
  }
  // Queues an action.
  void Then(std::function<void()> action) {
    script.push_back([a = std::move(action)](int) { a(); });
  }
  // Queues `n` waits that let their whole timeout pass.
  void Idle(int n) {
    for (int i = 0; i < n; ++i) {
      script.push_back([this](int timeoutMs) {
        if (timeoutMs > 0) clock_.Advance(static_cast<uint32_t>(timeoutMs));
      });
    }
  }

  std::deque<std::function<void(int)>> script;
  std::deque<int> answers;  // empty: show the box in a nested loop
  std::vector<std::string> boxes;
  std::vector<int> waits;
  std::vector<bool> consumed;
  int draws = 0;
  int wakes = 0;
  bool stalled = false;

 private:
  window::WindowSystem& system_;
  platform::FakeTickClock& clock_;
};

struct WindowFixtureBase {
  platform::FakeTickClock clock{1000};
  window::WindowSystem system{&clock};
  ScriptedFrontEnd fe{system, clock};
  WindowFixtureBase() { system.SetFrontEnd(&fe); }
};

}  // namespace platform_test
