// The window's side of an update pass, for tests: hands out an engine, keeps
// the failed flag and the recorded failure texts, and counts every touch in
// a counter that lives outside it, so a test can destroy the host and still
// check that nothing reached it afterwards.
//
// Called by the update pass inside the owner gate; read the texts only once
// no pass runs.
#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/UpdateStep.h"

namespace engine_test {

class FakeStepHost final : public engine::UpdateStepHost {
 public:
  FakeStepHost(ServerEngine* engine, std::atomic<int>& touches, bool failed = false)
      : engine_(engine), touches_(touches), failed_(failed) {}

  ServerEngine* StepEngine() override {
    ++touches_;
    if (onPass) onPass();
    return engine_;
  }
  bool StepFailed() override {
    ++touches_;
    return failed_;
  }
  void RecordStepFailure(std::string text) override {
    ++touches_;
    lines_.push_back(std::move(text));
    failed_ = true;
  }

  bool Failed() const { return failed_; }
  const std::vector<std::string>& Lines() const { return lines_; }

  // Runs at the start of every pass that reaches the host.
  std::function<void()> onPass;

 private:
  ServerEngine* engine_;
  std::atomic<int>& touches_;
  bool failed_;
  std::vector<std::string> lines_;
};

}  // namespace engine_test
