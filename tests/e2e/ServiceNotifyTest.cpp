// The headless program under a service manager: the notify messages a
// listener on NOTIFY_SOCKET receives, in order, and the program's end when
// its engine hangs in a frame (-hang-exit), with and without a listener.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <regex>

#include "tests/e2e/NotifyListener.h"
#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

using Stream = Child::Stream;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

class ServiceNotifyTest : public ServerTest {
 protected:
  // A watchdog of 2 s asks for a ping a second.
  Env NotifyEnv() const { return {{"NOTIFY_SOCKET", listener_.Path()}, {"WATCHDOG_USEC", "2000000"}}; }

  // Pumps the server and the listener until `done` holds.
  bool Until(Child& server, const std::function<bool()>& done, int ms) {
    return WaitUntil(
        {&server},
        [&] {
          listener_.Pump(0);
          return done();
        },
        ms);
  }
  size_t CountFrom(std::string_view text, size_t from) const {
    size_t n = 0;
    for (size_t i = from; i < listener_.Messages().size(); ++i) n += listener_.Messages()[i].text == text;
    return n;
  }
  std::string Why(const Child& server) const { return listener_.Transcript() + server.Transcript(); }

  NotifyListener listener_;
};

TEST_F(ServiceNotifyTest, ReadyAfterRunningThenPlayerCountAndPingsThenStoppingAtTheStop) {
  ASSERT_TRUE(listener_.Bound()) << listener_.Path();
  auto server = StartServerOn("Deathmatch", NotifyEnv());

  // READY=1 is sent after "Server is running." is written: once it is read
  // here, the line is already in the pipe.
  ASSERT_TRUE(Until(
      *server, [&] { return listener_.Find("READY=1").has_value(); }, kStartMs))
      << Why(*server);
  server->Pump(0);
  EXPECT_TRUE(server->FindExact(Stream::kOut, kRunning)) << Why(*server);
  const size_t ready = *listener_.Find("READY=1");
  EXPECT_FALSE(listener_.Find("WATCHDOG=1").value_or(ready) < ready) << Why(*server);

  auto bot = StartBot("127.0.0.2", "Sentinel");
  ASSERT_GE(WaitAccepted(*bot), 0) << bot->Transcript() << Why(*server);
  ASSERT_TRUE(Until(
      *server, [&] { return listener_.Find("STATUS=Server is running. Players: 1/16").has_value(); }, kJoinsMs))
      << Why(*server);
  const size_t joined = *listener_.Find("STATUS=Server is running. Players: 1/16");
  EXPECT_GT(joined, ready);
  ASSERT_TRUE(Until(
      *server, [&] { return CountFrom("WATCHDOG=1", ready) >= 3; }, kStartMs))
      << Why(*server);

  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
  listener_.Pump(200);
  const auto stopping = listener_.Find("STOPPING=1");
  ASSERT_TRUE(stopping) << Why(*server);
  EXPECT_GT(*stopping, joined);
  EXPECT_EQ(listener_.Count("STOPPING=1"), 1u);
  EXPECT_EQ(listener_.Count("READY=1"), 1u);
  EXPECT_EQ(CountFrom("WATCHDOG=1", *stopping), 0u) << Why(*server);
  // Every message comes from the program itself (NotifyAccess=main).
  for (const NotifyListener::Message& m : listener_.Messages()) EXPECT_EQ(m.sender, server->Pid()) << m.text;
}

struct HangCase {
  const char* name;
  bool notify;
};

class HangExitTest : public ServiceNotifyTest, public ::testing::WithParamInterface<HangCase> {};

TEST_P(HangExitTest, AnEngineStuckInItsFrameEndsTheProgramWithStatus3AndItsFilesWhole) {
  if (GetParam().notify) {
    ASSERT_TRUE(listener_.Bound()) << listener_.Path();
  }
  auto server = StartServer({"-config", "Deathmatch", "-port", std::to_string(port_), "-hang-exit", "2"},
                            GetParam().notify ? NotifyEnv() : Env{});
  size_t running = 0;
  ASSERT_TRUE(WaitRunning(*server, &running));
  auto bot = StartBot("127.0.0.2", "Sentinel");
  ASSERT_GE(WaitAccepted(*bot), 0) << bot->Transcript() << Why(*server);
  // Live and well past the limit before the hang: no false alarm.
  EXPECT_FALSE(server->Wait(2'500)) << Why(*server);
  if (GetParam().notify) {
    ASSERT_TRUE(Until(
        *server, [&] { return listener_.Count("WATCHDOG=1") >= 2; }, kStartMs))
        << Why(*server);
  }

  ASSERT_TRUE(server->WriteLine("hang"));
  ASSERT_TRUE(Until(
      *server,
      [&] {
        return server->Find(Stream::kErr, [](const std::string& l) { return l.ends_with("hangs (requested)"); })
            .has_value();
      },
      kStartMs))
      << Why(*server);
  const Clock::time_point hung = Clock::now();
  const size_t heardBefore = listener_.Messages().size();

  std::optional<int> status;
  ASSERT_TRUE(Until(
      *server, [&] { return (status = server->Wait(0)).has_value(); }, 10'000))
      << Why(*server);
  const auto took = Clock::now() - hung;
  EXPECT_EQ(*status, 3) << Why(*server);
  EXPECT_LT(took, 3s) << Why(*server);
  EXPECT_GE(took, 1500ms) << "ended before the limit: " << Why(*server);

  const std::regex line(R"(\d\d:\d\d:\d\d - The engine has completed no update pass for 2 s: )"
                        R"(the program ends now \(exit status 3\)\.)");
  EXPECT_TRUE(server->Find(Stream::kOut, [&](const std::string& l) { return std::regex_match(l, line); }))
      << Why(*server);
  EXPECT_TRUE(std::regex_match(work_.Read("ADMINLOG.txt"),
                               std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d - hang - the engine completed no )"
                                          R"(update pass for 2 s; the program ended with exit status 3\r\n)")))
      << work_.Read("ADMINLOG.txt");
  // The connection's entry is whole, and nothing follows it.
  EXPECT_TRUE(std::regex_match(work_.Read("IPLOG.txt"),
                               std::regex(R"(\r\n\*\d\d:\d\d:\d\d - \d\d\.\d\d\.\d{4}\* - 127\.0\.0\.2 - Sentinel)")))
      << work_.Read("IPLOG.txt");

  if (GetParam().notify) {
    listener_.Pump(100);
    // At most the ping owed for the last pass before the hang, and none
    // once a ping interval has passed since.
    size_t late = 0, after = 0;
    for (size_t i = heardBefore; i < listener_.Messages().size(); ++i) {
      const NotifyListener::Message& m = listener_.Messages()[i];
      if (m.text != "WATCHDOG=1") continue;
      ++after;
      if (m.at - hung > 1200ms) ++late;
    }
    EXPECT_LE(after, 1u) << Why(*server);
    EXPECT_EQ(late, 0u) << Why(*server);
    EXPECT_TRUE(listener_.Find("STATUS=The engine hung: no update pass for 2 s")) << Why(*server);
  }
}

INSTANTIATE_TEST_SUITE_P(Managers, HangExitTest,
                         ::testing::Values(HangCase{"UnderSystemd", true}, HangCase{"ByHand", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace e2e_test
