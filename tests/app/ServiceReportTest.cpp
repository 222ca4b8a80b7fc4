// What the headless program tells the service manager, from what its
// console window shows, in order.
#include "app/ServiceReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace app_test {
using namespace app;
namespace {

class RecordingNotifier final : public platform::ServiceNotifier {
 public:
  bool Active() const override { return true; }
  void Ready() override { sent.push_back("READY=1"); }
  void Status(std::string_view text) override { sent.push_back("STATUS=" + std::string(text)); }
  void WatchdogPing() override { sent.push_back("WATCHDOG=1"); }
  void Stopping() override { sent.push_back("STOPPING=1"); }
  std::chrono::microseconds WatchdogTimeout() const override { return {}; }

  std::vector<std::string> sent;
};

struct Rig {
  RecordingNotifier notifier;
  std::vector<std::string> arms;
  ServiceReport report{notifier, [this](bool arm) { arms.push_back(arm ? "arm" : "disarm"); }};
};

TEST(ServiceReport, ReadyOnceTheServerRunsThenTheCountThenStopping) {
  Rig rig;
  rig.report.OnPlayersText("<players>");  // the template's text, before the first transfer
  rig.report.OnConsoleLine("Initializing the server...");
  rig.report.OnConsoleLine("Server initialized.");
  EXPECT_TRUE(rig.notifier.sent.empty());
  rig.report.OnPlayersText("0/16");  // counts before READY are kept, not sent
  EXPECT_TRUE(rig.notifier.sent.empty());
  rig.report.OnConsoleLine("Server is running.");
  rig.report.OnConsoleLine("Server is running.");  // an echo of it changes nothing
  rig.report.OnPlayersText("1/16");
  rig.report.OnPlayersText("1/16");
  rig.report.OnConsoleLine("Level started: Jungle");
  rig.report.OnStopRequested();
  rig.report.OnPlayersText("0/16");  // the stop empties the list: no longer reported
  rig.report.OnConsoleLine("Server stopped.");
  rig.report.OnEnded();
  EXPECT_EQ(rig.notifier.sent, (std::vector<std::string>{"READY=1", "STATUS=Server is running. Players: 0/16",
                                                         "STATUS=Server is running. Players: 1/16", "STOPPING=1"}));
  EXPECT_EQ(rig.arms, (std::vector<std::string>{"arm", "disarm"}));
}

TEST(ServiceReport, ArmsTheWatchOnlyAfterReadyAndStatusAreSent) {
  // The watcher pings from its own thread as soon as it is armed.
  RecordingNotifier notifier;
  std::vector<std::string> sentWhenArmed;
  ServiceReport report{notifier, [&](bool arm) {
                         if (arm) sentWhenArmed = notifier.sent;
                       }};
  report.OnPlayersText("2/16");
  report.OnConsoleLine("Server is running.");
  EXPECT_EQ(sentWhenArmed, (std::vector<std::string>{"READY=1", "STATUS=Server is running. Players: 2/16"}));
}

TEST(ServiceReport, AStopTheEngineMadeDisarmsAndSaysSoWithoutStopping) {
  Rig rig;
  rig.report.OnConsoleLine("Server is running.");
  rig.report.OnConsoleLine("kormsim: frame 3 failed (injected)");
  rig.report.OnConsoleLine("Server stopped.");
  EXPECT_EQ(rig.notifier.sent,
            (std::vector<std::string>{"READY=1", "STATUS=Server is running.", "STATUS=Server stopped."}));
  EXPECT_EQ(rig.arms, (std::vector<std::string>{"arm", "disarm"}));
  // The program ends later (the operator's stop): STOPPING=1 then, once.
  rig.report.OnStopRequested();
  rig.report.OnEnded();
  EXPECT_EQ(rig.notifier.sent.back(), "STOPPING=1");
  EXPECT_EQ(rig.notifier.sent.size(), 4u);
}

TEST(ServiceReport, AStartThatNeverRanEndsWithStoppingAndNoReady) {
  Rig rig;
  rig.report.OnConsoleLine("Initializing the server...");
  rig.report.OnEnded();
  // A running line after the end (none comes, but nothing may follow STOPPING).
  rig.report.OnConsoleLine("Server is running.");
  EXPECT_EQ(rig.notifier.sent, std::vector<std::string>{"STOPPING=1"});
  EXPECT_EQ(rig.arms, std::vector<std::string>{"disarm"});
}

}  // namespace
}  // namespace app_test
