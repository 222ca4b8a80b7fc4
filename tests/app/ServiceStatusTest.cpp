// The player count a service shows in its description: published when it
// changes, but never more often than the gap allows, and never lost.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/WinServiceFrontEnd.h"

namespace app_test {

namespace {

using namespace std::chrono_literals;
using app::StatusThrottle;

TEST(StatusThrottle, PublishesChangesAtMostOncePerGapAndTheLastOneLate) {
  const StatusThrottle::Clock::time_point t0{};
  StatusThrottle throttle(10s);
  struct Step {
    std::chrono::milliseconds at;
    const char* text;
    std::optional<std::string> published;
  };
  const Step steps[] = {
      {0ms, "0/16", "0/16"},                                   // the first text at once
      {1000ms, "0/16", {}},                                    // unchanged: nothing to do
      {2000ms, "1/16", {}},                                    // changed within the gap: held back
      {5000ms, "2/16", {}},                                    // changed again: still held back
      {10'000ms, "2/16", "2/16"},                              // the gap has passed: the latest text
      {10'500ms, "2/16", {}},     {25'000ms, "3/16", "3/16"},  // after a quiet gap: at once
      {26'000ms, "2/16", {}},     {27'000ms, "3/16", {}},      // back to what is shown: nothing waits
      {40'000ms, "3/16", {}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(std::to_string(step.at.count()) + " ms: " + step.text);
    EXPECT_EQ(throttle.Offer(step.text, t0 + step.at), step.published);
  }
}

TEST(StatusThrottle, TellsWhetherATextWaitsForTheGap) {
  const StatusThrottle::Clock::time_point t0{};
  StatusThrottle throttle(10s);
  EXPECT_FALSE(throttle.Waiting("0/8"));  // nothing published yet: it goes out at once
  ASSERT_TRUE(throttle.Offer("0/8", t0));
  EXPECT_FALSE(throttle.Waiting("0/8"));
  EXPECT_TRUE(throttle.Waiting("1/8"));
}

TEST(ServiceStatusText, NamesThePlayersAfterTheDescription) {
  EXPECT_EQ(app::ServiceStatusText("Kormoth 2 dedicated server in C:\\Games\\K2", "3/16"),
            "Kormoth 2 dedicated server in C:\\Games\\K2 - players: 3/16");
}

}  // namespace

}  // namespace app_test
