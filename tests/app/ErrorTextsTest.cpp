// The error boxes' texts kept for after the screen: only error boxes, in
// order, each with its reason lines; the wrapped front end still answers
// every box and gets every call.
#include "app/ErrorTexts.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"

namespace app_test {

namespace {

// Records what reaches it and answers boxes as scripted.
class Recorder : public window::FrontEnd {
 public:
  void Wait(int timeoutMs) override { calls.push_back("wait " + std::to_string(timeoutMs)); }
  void Wake() override { calls.push_back("wake"); }
  void Draw(window::WindowSystem&) override { calls.push_back("draw"); }
  std::optional<int> AnswerMessageBox(const window::MessageBoxModel& box) override {
    calls.push_back("box " + box.text);
    return answer;
  }
  void OnWaitCursorChanged(int count) override { calls.push_back("cursor " + std::to_string(count)); }

  std::vector<std::string> calls;
  std::optional<int> answer = window::IDOK;
};

TEST(ErrorTextsFrontEnd, KeepsTheErrorBoxesTextsAndPassesEverythingOn) {
  auto inner = std::make_unique<Recorder>();
  Recorder& recorder = *inner;
  std::string texts;
  app::ErrorTextsFrontEnd front(std::move(inner), texts, window::Charset::kUtf8);

  const auto error = [](const std::string& text) {
    return window::MakeMessageBoxModel(text, "KORMServ", window::kMbOk | window::kMbIconError);
  };
  EXPECT_EQ(front.AnswerMessageBox(error("ERROR - Unable to host the game.\n\nUDP port 27888 is in use")),
            window::IDOK);
  recorder.answer = std::nullopt;  // shown as a window: the wrapper must not answer in its place
  EXPECT_EQ(front.AnswerMessageBox(
                window::MakeMessageBoxModel("Stop?", "KORMServ", window::kMbYesNo | window::kMbIconQuestion)),
            std::nullopt);
  EXPECT_EQ(front.AnswerMessageBox(error("Unable to start server.\n\nJ\xf6rg \x1b[2J")), std::nullopt);
  front.Wait(120);
  front.Wake();
  window::WindowSystem system;
  front.Draw(system);
  front.OnWaitCursorChanged(1);

  // The question is no reason the run ended; outside bytes cannot drive the
  // terminal the texts are printed on.
  EXPECT_EQ(texts,
            "KORMServ: ERROR - Unable to host the game.\n  UDP port 27888 is in use\n"
            "KORMServ: Unable to start server.\n  J\xc3\xb6rg ^[[2J\n");
  EXPECT_EQ(recorder.calls,
            (std::vector<std::string>{"box ERROR - Unable to host the game.\n\nUDP port 27888 is in use", "box Stop?",
                                      "box Unable to start server.\n\nJ\xf6rg \x1b[2J", "wait 120", "wake", "draw",
                                      "cursor 1"}));
}

}  // namespace

}  // namespace app_test
