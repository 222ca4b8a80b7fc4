#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>

#include "platform/os/CriticalSection.h"
#include "platform/os/ManualResetEvent.h"
#include "platform/os/Sleep.h"
#include "platform/os/Thread.h"

namespace platform_test {

namespace {

using namespace std::chrono_literals;
using platform::CriticalSection;
using platform::ManualResetEvent;
using platform::Thread;

// Generous bound for "this happens promptly"; only a hang reaches it.
constexpr auto kPatience = 10s;

TEST(ManualResetEvent, StaysSignalledUntilReset) {
  ManualResetEvent event;
  EXPECT_FALSE(event.IsSet());
  EXPECT_FALSE(event.Wait(0ms));
  EXPECT_FALSE(event.Wait(20ms));

  event.Set();
  EXPECT_TRUE(event.IsSet());
  EXPECT_TRUE(event.Wait(0ms));
  EXPECT_TRUE(event.Wait(kPatience));  // waiting does not consume the signal
  EXPECT_TRUE(event.IsSet());

  event.Reset();
  EXPECT_FALSE(event.IsSet());
  EXPECT_FALSE(event.Wait(10ms));

  EXPECT_TRUE(ManualResetEvent(true).IsSet());
}

TEST(ManualResetEvent, SetEndsEveryWaitAtOnce) {
  auto event = std::make_shared<ManualResetEvent>();
  std::atomic<int> woken{0};
  Thread a, b;
  // An hour-long wait and one without limit: only the Set can end them
  // within the joins below.
  ASSERT_TRUE(a.Start([event, &woken] {
    if (event->Wait(std::chrono::hours(1))) ++woken;
  }));
  ASSERT_TRUE(b.Start([event, &woken] {
    if (event->Wait(std::chrono::milliseconds::max())) ++woken;
  }));
  EXPECT_FALSE(a.Join(30ms));
  event->Set();
  EXPECT_TRUE(a.Join(kPatience));
  EXPECT_TRUE(b.Join(kPatience));
  EXPECT_EQ(woken.load(), 2);
}

TEST(CriticalSection, SameThreadEntersAgain) {
  CriticalSection section;
  section.Enter();
  EXPECT_TRUE(section.TryEnter());
  {
    CriticalSection::Guard guard(section);
    std::scoped_lock lock(section);
  }
  section.Leave();
  section.Leave();
  // Fully left: another thread can now take it.
  bool otherEntered = false;
  Thread other;
  ASSERT_TRUE(other.Start([&] {
    otherEntered = section.TryEnter();
    if (otherEntered) section.Leave();
  }));
  ASSERT_TRUE(other.Join(kPatience));
  EXPECT_TRUE(otherEntered);
}

TEST(CriticalSection, ExcludesOtherThreadsUntilLeftAsOftenAsEntered) {
  CriticalSection section;
  ManualResetEvent tried;
  bool triedWhileHeld = true;
  int seen = 0;
  int shared = 0;

  section.Enter();
  section.Enter();
  Thread other;
  ASSERT_TRUE(other.Start([&] {
    triedWhileHeld = section.TryEnter();
    tried.Set();
    CriticalSection::Guard guard(section);  // blocks until the owner has left twice
    seen = shared;
  }));
  ASSERT_TRUE(tried.Wait(kPatience));
  EXPECT_FALSE(triedWhileHeld);
  section.Leave();  // still held once
  EXPECT_FALSE(other.Join(30ms));
  shared = 42;
  section.Leave();
  ASSERT_TRUE(other.Join(kPatience));
  EXPECT_EQ(seen, 42);
}

TEST(CriticalSection, BoundedEnterGivesUpOrEntersWhenLeftInTime) {
  CriticalSection section;
  ManualResetEvent held;
  ManualResetEvent release;
  Thread owner;
  ASSERT_TRUE(owner.Start([&] {
    CriticalSection::Guard guard(section);
    held.Set();
    release.Wait(kPatience);
  }));
  ASSERT_TRUE(held.Wait(kPatience));
  EXPECT_FALSE(section.TryEnterFor(20ms));  // held elsewhere: gives up
  release.Set();
  EXPECT_TRUE(section.TryEnterFor(kPatience));  // left meanwhile: enters
  EXPECT_TRUE(section.TryEnterFor(0ms));        // and again, re-entrant
  section.Leave();
  section.Leave();
  ASSERT_TRUE(owner.Join(kPatience));
}

TEST(Thread, JoinReportsWhetherTheFunctionEndedInTime) {
  auto release = std::make_shared<ManualResetEvent>();
  Thread thread;
  EXPECT_TRUE(thread.Join(0ms));  // nothing started
  ASSERT_TRUE(thread.Start([release] { release->Wait(std::chrono::hours(1)); }));
  EXPECT_TRUE(thread.IsStarted());
  EXPECT_FALSE(thread.HasEnded());
  EXPECT_FALSE(thread.Join(30ms));
  EXPECT_TRUE(thread.IsStarted());  // a failed join keeps the thread owned

  release->Set();
  EXPECT_TRUE(thread.Join(std::chrono::milliseconds::max()));
  EXPECT_TRUE(thread.HasEnded());
  EXPECT_FALSE(thread.IsStarted());
}

TEST(Thread, StartRefusedWhileRunningAndAllowedAfterTheEnd) {
  auto release = std::make_shared<ManualResetEvent>();
  std::atomic<int> runs{0};
  Thread thread;
  ASSERT_TRUE(thread.Start([release, &runs] {
    ++runs;
    release->Wait(std::chrono::hours(1));
  }));
  std::string error;
  EXPECT_FALSE(thread.Start([&runs] { ++runs; }, &error));
  EXPECT_FALSE(error.empty());

  release->Set();
  // Ended but not yet joined: a new start joins the old thread first.
  while (!thread.HasEnded()) platform::SleepMs(1);
  ASSERT_TRUE(thread.Start([&runs] { ++runs; }));
  ASSERT_TRUE(thread.Join(kPatience));
  EXPECT_EQ(runs.load(), 2);
}

TEST(Thread, DestructorWaitsForARunningThread) {
  std::atomic<bool> finished{false};
  {
    Thread thread;
    ASSERT_TRUE(thread.Start([&finished] {
      platform::SleepMs(30);
      finished = true;
    }));
  }
  EXPECT_TRUE(finished.load());
}

// A stuck thread that the owner gives up on keeps running on state it owns;
// the test frees it afterwards so the process ends cleanly.
TEST(Thread, AbandonedThreadOutlivesItsOwnerSafely) {
  struct Shared {
    ManualResetEvent release;
    ManualResetEvent done;
    int passes = 0;
  };
  auto shared = std::make_shared<Shared>();
  {
    Thread thread;
    ASSERT_TRUE(thread.Start([shared] {
      shared->release.Wait(std::chrono::hours(1));
      shared->passes = 1;
      shared->done.Set();
    }));
    EXPECT_FALSE(thread.Join(30ms));
    thread.Abandon();
    EXPECT_FALSE(thread.IsStarted());
    EXPECT_TRUE(thread.Join(0ms));  // nothing left to wait for
  }                                 // the destructor must not wait for the abandoned thread
  EXPECT_FALSE(shared->done.IsSet());
  shared->release.Set();
  ASSERT_TRUE(shared->done.Wait(kPatience));
  EXPECT_EQ(shared->passes, 1);
  // Let the detached thread drop its reference before the test ends.
  while (shared.use_count() > 1) platform::SleepMs(1);
}

}  // namespace

}  // namespace platform_test
