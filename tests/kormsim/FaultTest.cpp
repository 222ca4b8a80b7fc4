// KORMSIM_FAIL: each injected fault makes exactly its operation fail the way
// the host sees a real failure.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <thread>

#include "tests/kormsim/Posix.h"
#include "tests/kormsim/SimHarness.h"

namespace kormsim_test {
namespace {

class FaultTest : public EngineTest {
 protected:
  void ObtainWith(const std::string& fault) {
    const ScopedEnv env("KORMSIM_FAIL", fault);
    Obtain();
  }
  // Frame faults count from the first level load; the host runs frames
  // before it (between hosting and the load), which must not count.
  void ObtainLoadedWith(const std::string& fault, int framesBeforeLoad = 2) {
    ObtainWith(fault);
    Host();
    for (int i = 0; i < framesBeforeLoad; ++i) ASSERT_NE(engine_->RunFrame(0), 0);
    PostLoadLevel();
  }
};

TEST_F(FaultTest, ObtainAndAttachFaults) {
  {
    const ScopedEnv env("KORMSIM_FAIL", "obtain");
    ServerEngine* engine = nullptr;
    EXPECT_NE(ObtainRaw(2, &kKormothGameId, &engine), 0);
    EXPECT_EQ(engine, nullptr);
  }
  {
    const ScopedEnv env("KORMSIM_FAIL", "attach");
    ASSERT_EQ(ObtainRaw(2, &kKormothGameId, &engine_), 0);
  }
  EXPECT_NE(engine_->AttachHandler(&handler_), 0);
  EXPECT_EQ(engine_->AttachHandler(nullptr), 0) << "detaching always works";
}

TEST_F(FaultTest, EachStartStepFaultFailsOnlyThatStep) {
  const auto record = MakeRecord({"Worlds\\Multi\\DM\\Tower"});
  const char* archives[] = {"kormoth2.rez"};
  // Runs the start steps in order; returns the name of the first that failed.
  auto firstFailure = [&]() -> std::string {
    if (engine_->LoadResourceArchives(archives, 1) == 0) return "resources";
    if (engine_->StartNetworking(0, 0) == 0) return "networking";
    NetServiceNode* list = nullptr;
    if (engine_->ListNetServices(&list) == 0 || list == nullptr) return "list";
    uint32_t handle = 0;
    for (NetServiceNode* n = list; n != nullptr; n = n->next) {
      if ((n->flags & 1u) != 0) {
        handle = n->handle;
        break;
      }
    }
    engine_->ReleaseNetServices(list);
    if (handle == 0) return "services";
    if (engine_->UseNetService(handle) == 0) return "useservice";
    engine_->PutGameOptions(record.data(), 2412);
    HostSessionInfo info{};
    info.port = FreeUdpPort();
    if (engine_->HostSession(&info) == 0) return "host";
    if (engine_->LoadGameCode() == 0) return "gamecode";
    uint8_t load[32] = {0, '\n'};
    if (engine_->PostShellMessage(load, sizeof load) != 0) return "loadlevel";
    return "none";
  };
  for (const std::string fault :
       {"resources", "networking", "services", "useservice", "host", "gamecode", "loadlevel", "none"}) {
    ObtainWith(fault);
    EXPECT_EQ(firstFailure(), fault);
    if (fault != "none" && fault != "services" && fault != "loadlevel") {
      EXPECT_NE(LastError().find("injected"), std::string::npos) << fault << ": " << LastError();
    }
    TearDown();
  }
}

TEST_F(FaultTest, RunFrameFailsOnTheNamedFrameAndStaysFailed) {
  ObtainLoadedWith("runframe:3", 4);
  EXPECT_NE(engine_->RunFrame(0), 0);
  EXPECT_NE(engine_->RunFrame(0), 0);
  EXPECT_EQ(engine_->RunFrame(0), 0);
  EXPECT_EQ(LastError(), "kormsim: frame 3 failed (injected)");
  EXPECT_EQ(engine_->RunFrame(0), 0);
}

TEST_F(FaultTest, OutOfMemoryIsReportedOnTheNamedFrameOnly) {
  ObtainLoadedWith("oom:2,unknownword");
  auto ooms = [&] {
    int n = 0;
    for (const Event& e : handler_.events) n += e.kind == Event::Kind::kOutOfMemory;
    return n;
  };
  EXPECT_NE(engine_->RunFrame(0), 0);
  EXPECT_EQ(ooms(), 0);
  EXPECT_NE(engine_->RunFrame(0), 0) << "the frame goes on after the report";
  EXPECT_EQ(ooms(), 1);
  EXPECT_NE(engine_->RunFrame(0), 0);
  EXPECT_EQ(ooms(), 1);
}

TEST_F(FaultTest, HangKeepsTheNamedFrameFromReturning) {
#if defined(__SANITIZE_THREAD__)
  // The test releases the engine under the hung frame with nothing to order
  // the two, which the thread checker rightly reports; the host never does
  // that (it leaks a hung engine), and the other builds run this test.
  GTEST_SKIP() << "releases an engine under a hung frame";
#endif
  ObtainLoadedWith("hang:2");
  EXPECT_NE(engine_->RunFrame(0), 0);
  // The hung thread is left behind on purpose, as the host leaves it; the
  // flag outlives the test because the thread may never finish.
  auto returned = std::make_shared<std::atomic<bool>>(false);
  ServerEngine* engine = engine_;
  std::thread([engine, returned] {
    engine->RunFrame(0);
    returned->store(true);
  }).detach();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_FALSE(returned->load());
  // Releasing the engine under the sleeping frame is safe.
}

TEST_F(FaultTest, MalformedFaultCountsAreIgnored) {
  ObtainLoadedWith("runframe:0,runframe:x,oom:-1,hang:");
  for (int i = 0; i < 5; ++i) EXPECT_NE(engine_->RunFrame(0), 0);
  for (const Event& e : handler_.events) EXPECT_NE(e.kind, Event::Kind::kOutOfMemory);
}

}  // namespace
}  // namespace kormsim_test
