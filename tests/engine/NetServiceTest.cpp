/*
 * Checks engine::SelectNetService against a scripted FakeEngine, whose recorded calls are read
 * back after each run. Networking must start with both arguments zero. The first entry whose flag
 * has bit 0 set must be taken. A list that was obtained must be released exactly once, and before
 * any service is used. When no list is obtained, nothing may be released or used.
 */
#include "engine/NetService.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/FakeEngine.h"

namespace engine_test {

namespace {

using engine_test::Op;

// services are {handle, flags} pairs given to the fake, and selected is the return value
// SelectNetService must give.
struct Case {
  const char* name;
  std::vector<engine_test::ServiceEntry> services;
  bool selected;
  uint32_t usedHandle;  // 0: UseNetService must not be called
};

TEST(SelectNetService, TakesTheFirstMarkedServiceAndAlwaysGivesTheListBack) {
  // An entry counts as marked when flag bit 0 is set, so {4, 2} is passed over and {6, 3} is
  // taken. A marked entry with handle 0 makes the selection fail instead of moving on to {8, 1}.
  const Case cases[] = {
      {"single marked", {{7, 1}}, true, 7},
      {"first marked wins", {{3, 0}, {5, 1}, {9, 1}}, true, 5},
      {"other flag bits ignored", {{4, 2}, {6, 3}}, true, 6},
      {"none marked", {{3, 0}, {5, 2}}, false, 0},
      {"first marked has no handle", {{0, 1}, {8, 1}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine_test::FakeEngine engine;
    engine.SetServices(c.services);
    EXPECT_EQ(engine::SelectNetService(engine), c.selected);

    const auto start = engine.Last(Op::kStartNetworking);
    EXPECT_EQ(start.a, 0);
    EXPECT_EQ(start.b, 0);
    // Whatever the outcome, the list goes back exactly once, none stays outstanding, and nothing
    // is released that the fake did not hand out.
    EXPECT_EQ(engine.Count(Op::kReleaseNetServices), 1);
    EXPECT_EQ(engine.OutstandingServiceLists(), 0);
    EXPECT_EQ(engine.ForeignReleases(), 0);
    if (c.usedHandle != 0) {
      // The use call comes last, so the list is already given back when the service is taken.
      EXPECT_EQ(engine.Ops(), (std::vector<Op>{Op::kStartNetworking, Op::kListNetServices, Op::kReleaseNetServices,
                                               Op::kUseNetService}));
      EXPECT_EQ(engine.Last(Op::kUseNetService).a, c.usedHandle);
    } else {
      EXPECT_EQ(engine.Count(Op::kUseNetService), 0);
    }
  }
}

TEST(SelectNetService, FailsWithoutTouchingTheListWhenNoneIsObtained) {
  struct Failure {
    const char* name;
    Op failing;
    bool nullList;
  } failures[] = {
      {"networking refused", Op::kStartNetworking, false},
      {"listing refused", Op::kListNetServices, false},
      {"null list", Op::kListNetServices, true},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.name);
    engine_test::FakeEngine engine;
    // The null-list case gives the fake no services; the other cases make the named call return 0.
    if (f.nullList) {
      engine.SetServices({});
    } else {
      engine.SetResult(f.failing, 0);
    }
    EXPECT_FALSE(engine::SelectNetService(engine));
    // No list was obtained, so there must be no release to match it.
    EXPECT_EQ(engine.Count(Op::kReleaseNetServices), 0);
    EXPECT_EQ(engine.Count(Op::kUseNetService), 0);
  }
}

TEST(SelectNetService, RefusedServiceFailsAfterTheListWasGivenBack) {
  engine_test::FakeEngine engine;
  // The use call is still made once, so the fake's default services hold a marked entry; refusing
  // it must fail the selection only after the list went back.
  engine.SetResult(Op::kUseNetService, 0);
  EXPECT_FALSE(engine::SelectNetService(engine));
  EXPECT_EQ(engine.OutstandingServiceLists(), 0);
  EXPECT_EQ(engine.Count(Op::kUseNetService), 1);
}

}  // namespace

}  // namespace engine_test
