#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>

#include "platform/os/StopSignals.h"
#include "platform/os/Thread.h"
#include "platform/os/WakePipe.h"

namespace {

using namespace std::chrono_literals;
constexpr auto kPatience = 10s;

TEST(WakePipe, WakeFromAnotherThreadEndsTheWait) {
  platform::WakePipe pipe;
  ASSERT_TRUE(pipe.IsOpen()) << pipe.Error();
  EXPECT_FALSE(pipe.Drain());
  EXPECT_FALSE(pipe.Wait(10ms));

  platform::Thread waker;
  ASSERT_TRUE(waker.Start([&pipe] { pipe.Wake(); }));
  EXPECT_TRUE(pipe.Wait(kPatience));
  ASSERT_TRUE(waker.Join(kPatience));
  EXPECT_TRUE(pipe.Drain());
  EXPECT_FALSE(pipe.Wait(0ms));  // drained
}

TEST(WakePipe, ManyWakesCollapseAndNeverBlock) {
  platform::WakePipe pipe;
  ASSERT_TRUE(pipe.IsOpen());
  // Far more than a pipe holds: the writer must not block once it is full.
  for (int i = 0; i < 70000; ++i) pipe.Wake();
  EXPECT_TRUE(pipe.Drain());
  EXPECT_FALSE(pipe.Drain());
}

TEST(WakePipe, WaitReadableReportsOnlyTheReadyDescriptors) {
  platform::WakePipe quiet, woken;
  woken.Wake();
  EXPECT_EQ(platform::WaitReadable({quiet.ReadFd(), woken.ReadFd()}, kPatience), (std::vector<int>{woken.ReadFd()}));
  EXPECT_TRUE(platform::WaitReadable({quiet.ReadFd()}, 10ms).empty());
}

volatile std::sig_atomic_t previousHandlerRuns = 0;
extern "C" void PreviousHandler(int) { previousHandlerRuns = previousHandlerRuns + 1; }

TEST(StopSignals, SignalBecomesAReadableDescriptorAndANumber) {
  platform::StopSignals signals;
  EXPECT_EQ(signals.ReadFd(), -1);
  EXPECT_EQ(signals.TakeSignal(), 0);
  std::string error;
  ASSERT_TRUE(signals.Install(&error)) << error;
  EXPECT_EQ(signals.TakeSignal(), 0);

  // SIGHUP: the terminal or SSH session that started the server went away;
  // SIGQUIT: Ctrl+\ in the terminal, a stop like Ctrl+C.
  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    std::raise(number);
    EXPECT_EQ(platform::WaitReadable({signals.ReadFd()}, kPatience), (std::vector<int>{signals.ReadFd()}));
    EXPECT_EQ(signals.TakeSignal(), number);
    EXPECT_EQ(signals.TakeSignal(), 0);
    EXPECT_TRUE(platform::WaitReadable({signals.ReadFd()}, 0ms).empty());
  }
  // A pipe reader that went away must not end the process (SIGPIPE's own
  // action would), nor count as a stop request.
  std::raise(SIGPIPE);
  EXPECT_EQ(signals.TakeSignal(), 0);
}

// A stop from inside the process (a service manager's) is taken like a
// signal, and one that comes before the watch is installed waits for it.
TEST(StopSignals, RequestedStopWakesTheWatchOrWaitsForIt) {
  platform::RequestStop(SIGTERM);
  platform::StopSignals signals;
  ASSERT_TRUE(signals.Install());
  EXPECT_EQ(platform::WaitReadable({signals.ReadFd()}, kPatience), (std::vector<int>{signals.ReadFd()}));
  EXPECT_EQ(signals.TakeSignal(), SIGTERM);
  EXPECT_EQ(signals.TakeSignal(), 0);

  std::thread stopper([] { platform::RequestStop(SIGINT); });
  EXPECT_EQ(platform::WaitReadable({signals.ReadFd()}, kPatience), (std::vector<int>{signals.ReadFd()}));
  stopper.join();
  EXPECT_EQ(signals.TakeSignal(), SIGINT);
}

TEST(StopSignals, OneAtATimeAndPreviousHandlersComeBack) {
  previousHandlerRuns = 0;
  auto saved = std::signal(SIGTERM, PreviousHandler);
  {
    platform::StopSignals first;
    ASSERT_TRUE(first.Install());
    platform::StopSignals second;
    std::string error;
    EXPECT_FALSE(second.Install(&error));
    EXPECT_FALSE(error.empty());
    std::raise(SIGTERM);
    EXPECT_EQ(first.TakeSignal(), SIGTERM);
    EXPECT_EQ(previousHandlerRuns, 0);
  }
  std::raise(SIGTERM);  // the earlier handler is back in place
  EXPECT_EQ(previousHandlerRuns, 1);

  {
    platform::StopSignals again;  // the slot is free once the first has gone
    EXPECT_TRUE(again.Install());
  }
  std::signal(SIGTERM, saved);
}

}  // namespace
