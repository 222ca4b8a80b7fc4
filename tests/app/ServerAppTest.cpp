// The application object over a real engine library: when the engine's
// frame gets stuck, closing the window strands the update thread within
// the stop's bound and keeps the library loaded for the rest of the process
// (the thread is still inside it).
#include "app/ServerApp.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/window/FrontEnd.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Window.h"
#include "tests/support/TempFolder.h"

namespace app_test {

namespace {

using namespace std::chrono_literals;

const std::string kLibrary = KORM_HANGING_ENGINE;

// The library's counter `name`, or -1 when the library is not mapped.
int Counter(const char* name) {
  void* handle = dlopen(kLibrary.c_str(), RTLD_LAZY | RTLD_NOLOAD);
  if (handle == nullptr) return -1;
  const int* counter = static_cast<const int*>(dlsym(handle, name));
  const int value = counter != nullptr ? __atomic_load_n(counter, __ATOMIC_SEQ_CST) : -1;
  dlclose(handle);
  return value;
}

// Closes the window (answering Yes) as soon as the engine's frame is stuck;
// records the message boxes.
class CloseWhenStuck final : public window::FrontEnd {
 public:
  explicit CloseWhenStuck(std::vector<std::string>& boxes) : boxes_(boxes) {}
  void Wait(int timeoutMs) override {
    if (window_ != nullptr && !closed_ && Counter("korm_frame_stuck") == 1) {
      closed_ = true;
      window_->PostMessage(window::Message::Command(window::IDCANCEL));
      return;
    }
    std::unique_lock hold(mutex_);
    const auto limit = std::chrono::milliseconds(timeoutMs < 0 || timeoutMs > 20 ? 20 : timeoutMs);
    woken_.wait_for(hold, limit, [&] { return wake_; });
    wake_ = false;
  }
  void Wake() override {
    std::lock_guard hold(mutex_);
    wake_ = true;
    woken_.notify_all();
  }
  std::optional<int> AnswerMessageBox(const window::MessageBoxModel& box) override {
    boxes_.push_back(box.text);
    return box.IsYesNo() ? window::IDYES : window::IDOK;
  }
  void OnWindowCreated(window::Window& window) override {
    if (window_ == nullptr) window_ = &window;
  }
  void OnWindowDestroyed(window::Window& window) override {
    if (window_ == &window) window_ = nullptr;
  }

 private:
  std::vector<std::string>& boxes_;
  window::Window* window_ = nullptr;
  bool closed_ = false;
  std::mutex mutex_;
  std::condition_variable woken_;
  bool wake_ = false;  // guarded by mutex_
};

TEST(ServerApp, StuckThreadIsStrandedAndItsLibraryStaysLoaded) {
  support_test::TempFolder dir;
  dir.Write("ServerData/Test.txt",
            "[Settings]\r\nServerName = \"App Test\"\r\nGameType = 1\r\n\r\n[Deathmatch]\r\n"
            "MaxTotalPlayers = 8\r\nMap00 = \"Worlds\\\\Multi\\\\DM\\\\Tower\"\r\n");
  const config::StartOptions options =
      config::ParseCommandLine(std::vector<std::string>{"kormserv", "-config", "Test", "-engine", kLibrary});
  std::vector<std::string> boxes;
  app::AppSettings settings;
  settings.splash = false;
  settings.files = &dir.Files();
  std::string engineError;
  settings.reportEngineError = [&](const std::string& e) { engineError = e; };
  app::CServerApp application(
      options, [&](window::WindowSystem&) { return std::make_unique<CloseWhenStuck>(boxes); }, settings);

  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(application.Run(), 0);
  const auto took = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(engineError.empty()) << engineError;
  ASSERT_EQ(Counter("korm_frame_stuck"), 1) << "the window closed before the frame got stuck";
  EXPECT_GE(took, 5s) << "the stop did not wait for the stuck thread";
  EXPECT_LT(took, 60s);
  EXPECT_EQ(boxes, std::vector<std::string>{"Are you sure you want to stop the server?"});
  // The library is still mapped after the application and its loader are
  // gone, and its engine was never released.
  EXPECT_EQ(Counter("korm_release_calls"), 0);
}

}  // namespace

}  // namespace app_test
