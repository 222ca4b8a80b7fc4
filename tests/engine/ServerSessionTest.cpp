// What the server session offers a view without a window: operator actions
// carried out under its lock and snapshots of its state, both asked from a
// thread other than the one that runs the session.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "config/GameOptions.h"
#include "engine/ServerSession.h"
#include "engine/ShellCommands.h"
#include "platform/os/ManualResetEvent.h"
#include "platform/os/WallClock.h"
#include "tests/admin/EngineLines.h"
#include "tests/engine/FakeEngine.h"
#include "tests/support/TempFolder.h"

namespace engine_test {

namespace {

using namespace std::chrono_literals;
using engine::ActionResult;
using engine::OperatorAction;
using engine_test::Op;

constexpr auto kSoon = 30s;

// A session on a scripted engine whose update thread, once started, takes
// the block's lock when `hold` is set and keeps it until `release` is, and
// otherwise waits for the stop (or, with `ignoreStop`, for `release` alone:
// a thread that will not end in time).
struct SessionRig {
  SessionRig() {
    engine::SessionDeps deps;
    deps.engineProvider = &provider;
    deps.wallClock = &wall;
    deps.files = &folder.Files();  // the ban list's first read, too, stays out of the working folder
    deps.resources.fileExists = [](const std::string&) { return false; };
    deps.resources.findCdDrive = [] { return '\0'; };
    deps.resources.customArchives = [] { return std::vector<std::string>{}; };
    deps.stopTimeout = 100ms;
    deps.engineCallWait = 50ms;
    deps.onEnginePinned = [this] { ++pins; };
    deps.startUpdateThread = [this](engine::UpdateThread& thread, std::shared_ptr<engine::UpdateShared> shared,
                                    engine::UpdateStepHost&) {
      block = shared;
      return thread.Start(std::move(shared), [hold = hold, locked = locked, release = release,
                                              ignoreStop = ignoreStop](engine::UpdateShared& s) {
        if (hold) {
          s.Lock().Enter();
          locked->Set();
          release->Wait(platform::kWaitForever);
          s.Lock().Leave();
        }
        if (ignoreStop) release->Wait(platform::kWaitForever);
        s.StopEvent().Wait(platform::kWaitForever);
      });
    };
    session = std::make_unique<engine::ServerSession>(std::move(deps));
  }
  ~SessionRig() {
    release->Set();
    session.reset();
  }

  // The start steps; `beforeThread` runs the last ones before the update
  // thread exists (the host step).
  bool Start(const std::function<bool()>& beforeThread = {}) {
    if (!session->Open() || !session->AttachHandler() || !session->LoadResources()) return false;
    (void)session->BeginRun();
    session->UseLogFiles((folder.Path() / "IPLOG.txt").string(), (folder.Path() / "IPBANLIST.txt").string());
    if (beforeThread && !beforeThread()) return false;
    return session->StartUpdateThread();
  }

  // Asked on a thread of its own, as a second view would.
  template <class Fn>
  auto Elsewhere(Fn fn) {
    return std::async(std::launch::async, fn).get();
  }

  void Shell(const std::string& bytes) {
    engine.Handler()->NotifyShellMessage(reinterpret_cast<const uint8_t*>(bytes.data()),
                                         static_cast<uint32_t>(bytes.size()));
  }

  support_test::TempFolder folder;
  engine_test::FakeEngine engine;
  engine_test::FakeEngineProvider provider{engine};
  platform::FakeWallClock wall{1'700'000'000};
  bool hold = false;
  bool ignoreStop = false;
  std::shared_ptr<platform::ManualResetEvent> locked = std::make_shared<platform::ManualResetEvent>();
  std::shared_ptr<platform::ManualResetEvent> release = std::make_shared<platform::ManualResetEvent>();
  std::shared_ptr<engine::UpdateShared> block;
  int pins = 0;
  std::unique_ptr<engine::ServerSession> session;
};

std::vector<uint8_t> Bytes(std::span<const uint8_t> block) { return {block.begin(), block.end()}; }

TEST(ServerSession, OperatorActionsFromAnotherThreadWaitForTheLockAndRunUnderIt) {
  SessionRig rig;
  EXPECT_EQ(rig.Elsewhere([&] { return rig.session->PostAction(OperatorAction::NextLevel()); }),
            ActionResult::kNoEngine);

  rig.hold = true;
  ASSERT_TRUE(rig.Start());
  ASSERT_TRUE(rig.locked->Wait(kSoon));
  // The update thread keeps the lock: the action waits engineCallWait and
  // is dropped, the engine never sees it.
  EXPECT_EQ(rig.Elsewhere([&] { return rig.session->PostAction(OperatorAction::ConsoleCommand("status")); }),
            ActionResult::kBusy);
  EXPECT_EQ(rig.engine.Count(Op::kPostShellMessage), 0);
  rig.release->Set();

  // While the engine handles an action, no other thread gets the lock.
  std::vector<bool> othersEntered;
  rig.engine.SetHook(Op::kPostShellMessage, [&](engine_test::FakeEngine&) {
    othersEntered.push_back(std::async(std::launch::async, [&] {
                              const bool entered = rig.block->Lock().TryEnter();
                              if (entered) rig.block->Lock().Leave();
                              return entered;
                            }).get());
  });
  const OperatorAction actions[] = {OperatorAction::ConsoleCommand("status"), OperatorAction::SelectLevel(2),
                                    OperatorAction::NextLevel(), OperatorAction::Kick(7)};
  for (const OperatorAction& action : actions) {
    EXPECT_EQ(rig.Elsewhere([&] { return rig.session->PostAction(action); }), ActionResult::kDone);
  }
  const std::vector<engine_test::Call> calls = rig.engine.Calls();
  std::vector<std::vector<uint8_t>> posted;
  for (const engine_test::Call& c : calls) {
    if (c.op == Op::kPostShellMessage) posted.push_back(c.bytes);
  }
  ASSERT_EQ(posted.size(), 3u);
  EXPECT_EQ(posted[0], Bytes(engine::MakeConsoleCommandMessage("status")));
  EXPECT_EQ(posted[1], Bytes(engine::MakeSelectLevelMessage(2)));
  EXPECT_EQ(posted[2], Bytes(engine::MakeNextLevelMessage()));
  EXPECT_EQ(othersEntered, std::vector<bool>({false, false, false}));
  EXPECT_EQ(rig.engine.Last(Op::kDropClient).a, 7);

  (void)rig.session->Stop();
  EXPECT_EQ(rig.Elsewhere([&] { return rig.session->PostAction(OperatorAction::Kick(7)); }), ActionResult::kNoEngine);
  EXPECT_EQ(rig.engine.Count(Op::kDropClient), 1);
}

// A stop that runs while another thread's action is inside the engine lets
// the engine go only after that action has come back.
TEST(ServerSession, StopLetsTheEngineGoOnlyAfterAnActionInsideItReturns) {
  SessionRig rig;
  ASSERT_TRUE(rig.Start());
  platform::ManualResetEvent inside;
  platform::ManualResetEvent proceed;
  platform::ManualResetEvent detached;
  rig.engine.SetHook(Op::kPostShellMessage, [&](engine_test::FakeEngine&) {
    inside.Set();
    proceed.Wait(platform::kWaitForever);
  });
  rig.engine.SetHook(Op::kAttachHandler, [&](engine_test::FakeEngine&) { detached.Set(); });
  auto action = std::async(std::launch::async, [&] { return rig.session->PostAction(OperatorAction::NextLevel()); });
  ASSERT_TRUE(inside.Wait(kSoon));
  auto stop = std::async(std::launch::async, [&] { return rig.session->Stop(); });
  EXPECT_FALSE(detached.Wait(200ms)) << "the engine was let go while an action was inside it";
  proceed.Set();
  EXPECT_EQ(action.get(), ActionResult::kDone);
  EXPECT_TRUE(stop.get().threadRan);
  EXPECT_TRUE(detached.Wait(kSoon));
  EXPECT_EQ(rig.provider.Releases(), 1);
  EXPECT_EQ(rig.session->PostAction(OperatorAction::NextLevel()), ActionResult::kNoEngine);
}

TEST(ServerSession, PinnedEngineIsNeverCalledForAnOperator) {
  SessionRig rig;
  rig.ignoreStop = true;
  ASSERT_TRUE(rig.Start());
  const engine::ServerSession::StopOutcome stopped = rig.session->Stop();
  EXPECT_TRUE(stopped.threadRan);
  EXPECT_TRUE(rig.session->EnginePinned());
  EXPECT_FALSE(rig.session->Forfeit());
  EXPECT_EQ(rig.pins, 1);
  rig.engine.ClearCalls();
  for (const OperatorAction& action : {OperatorAction::NextLevel(), OperatorAction::Kick(3)}) {
    EXPECT_EQ(rig.Elsewhere([&] { return rig.session->PostAction(action); }), ActionResult::kNoEngine);
  }
  EXPECT_FALSE(rig.session->Open()) << "a pinned engine is not obtained again";
  EXPECT_TRUE(rig.engine.Calls().empty());
}

TEST(ServerSession, SnapshotFromAnotherThreadCopiesTheStateAndTheConfiguredGame) {
  SessionRig rig;
  config::GameOptions record;
  record.SetMaxTotalPlayers(12);
  ASSERT_TRUE(rig.Start([&] { return rig.session->Host(record, "Snapshot Server", 1, {"Tower", "Docks"}); }));
  rig.Shell(admin_test::ShellMsg(4, "1"));  // level 1 started
  rig.Shell(admin_test::ShellMsg(0, "3"));  // client 3 joined
  rig.Shell(admin_test::Info(3, "Alice"));
  rig.engine.Handler()->NotifyConsoleText("Alice says hello\n");

  const std::optional<engine::SessionSnapshot> snap =
      rig.Elsewhere([&] { return rig.session->Snapshot(std::chrono::milliseconds(0)); });
  ASSERT_TRUE(snap.has_value());
  ASSERT_EQ(snap->players.size(), 1u);
  EXPECT_EQ(snap->players[0].record.clientId, 3);
  EXPECT_EQ(snap->players[0].record.Name(), "Alice");
  EXPECT_EQ(snap->totalPlayers, 1);
  EXPECT_EQ(snap->currentLevel, 1);
  ASSERT_FALSE(snap->pendingLines.empty());
  EXPECT_EQ(snap->pendingLines.back(), "Alice says hello\n");
  EXPECT_EQ(snap->serverName, "Snapshot Server");
  EXPECT_EQ(snap->gameType, 1);
  EXPECT_EQ(snap->playerLimit, 12);
  EXPECT_EQ(snap->levels, (std::vector<std::string>{"Tower", "Docks"}));
  // A snapshot only copies: the lines are still queued for the refresh.
  EXPECT_EQ(rig.session->TryTakeRefreshInput()->lines.back(), "Alice says hello\n");
}

TEST(ServerSession, SnapshotGivesNothingWhileTheLockIsKept) {
  SessionRig rig;
  rig.hold = true;
  ASSERT_TRUE(rig.Start());
  ASSERT_TRUE(rig.locked->Wait(kSoon));
  EXPECT_FALSE(rig.Elsewhere([&] { return rig.session->Snapshot(20ms); }).has_value());
  rig.release->Set();
  EXPECT_TRUE(
      rig.Elsewhere([&] { return rig.session->Snapshot(std::chrono::duration_cast<std::chrono::milliseconds>(kSoon)); })
          .has_value());
}

}  // namespace

namespace {

// The admin log's lines without their local time ("yyyy-mm-dd hh:mm:ss - ").
std::vector<std::string> AdminLogActions(const support_test::TempFolder& folder) {
  std::vector<std::string> lines;
  const std::string text = folder.Read("ADMINLOG.txt");
  size_t from = 0;
  while (from < text.size()) {
    const size_t end = text.find("\r\n", from);
    const std::string line = text.substr(from, end - from);
    lines.push_back(line.size() > 22 ? line.substr(22) : line);
    if (end == std::string::npos) break;
    from = end + 2;
  }
  return lines;
}

// Every path that acts on players or bans leaves exactly one admin log line
// per action: the console's commands from both views, the Kick button, the
// shell's ban, an end that came, a hand edit read; refusals and reads leave
// none. The console's ban by client id also kicks it, and the next join
// from its address is kicked by the engine's check at once.
TEST(ServerSession, AdminLogHasOneLinePerActionFromEveryPath) {
  SessionRig rig;
  rig.engine.SetResult(Op::kDropClient, 1);
  ASSERT_TRUE(rig.Start());
  const auto console = [&](const std::string& text) { rig.engine.Handler()->NotifyConsoleText(text.c_str()); };
  const auto join = [&](int id, const std::string& address, const std::string& name) {
    console(admin_test::ConnectLine(address));
    console(admin_test::NewClientLine(std::to_string(id)));
    rig.Shell(admin_test::ShellMsg(0, std::to_string(id)));
    rig.Shell(admin_test::Info(id, name));
  };
  const auto run = [&](const std::string& line, std::string_view who) {
    return rig.Elsewhere([&] { return rig.session->RunConsoleCommand(admin::ParseConsoleCommand(line), who); });
  };
  join(3, "10.0.0.30:2000", "Bob");
  join(4, "10.0.0.40:2001", "Eve");

  const engine::ConsoleReply banned = run("/ban 3 30m cheat", engine::kWindowOperator);
  EXPECT_EQ(banned.result, ActionResult::kDone);
  EXPECT_EQ(banned.lines.back(), "Client 3 was kicked.");
  EXPECT_EQ(rig.engine.Last(Op::kDropClient).a, 3);
  join(5, "10.0.0.30:2002", "Bob again");
  EXPECT_EQ(rig.engine.Last(Op::kDropClient).a, 5) << "the next join from a banned address is kicked at once";

  EXPECT_EQ(rig.session->PostAction(OperatorAction::Kick(4)), ActionResult::kDone);
  EXPECT_EQ(run("/unban 1", engine::kHeadlessOperator).lines.front().rfind("Unbanned #1 10.0.0.30", 0), 0u);
  (void)run("/reloadbans", engine::kHeadlessOperator);
  rig.Shell(admin_test::ShellMsg(6, "4 -1"));
  // Refused or only read: no line.
  (void)run("/ban 127.0.0.1", engine::kWindowOperator);
  (void)run("/bans", engine::kWindowOperator);
  (void)run("/unban 9", engine::kWindowOperator);
  (void)run("/nothing", engine::kWindowOperator);

  (void)run("/ban 10.0.0.99 2s", engine::kWindowOperator);
  ASSERT_TRUE(rig.session->TryTakeRefreshInput());
  rig.wall.Advance(2);
  const auto ended = rig.session->TryTakeRefreshInput();
  ASSERT_TRUE(ended);
  EXPECT_NE(std::find(ended->lines.begin(), ended->lines.end(), "Ban #2 10.0.0.99 has ended."), ended->lines.end());
  EXPECT_EQ(ended->bans, 1u);

  rig.folder.Write("IPBANLIST.txt", rig.folder.Read("IPBANLIST.txt") + "10.0.0.50\r\n");
  rig.wall.Advance(1);
  const auto edited = rig.session->TryTakeRefreshInput();
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->bans, 2u);

  EXPECT_EQ(AdminLogActions(rig.folder), (std::vector<std::string>{
                                             "ban - by window - client 3 \"Bob\" 10.0.0.30 - 30m: cheat",
                                             "kick - by window - client 3 \"Bob\" 10.0.0.30",
                                             "kick - by window - client 4 \"Eve\" 10.0.0.40",
                                             "unban - by headless input - 10.0.0.30 - #1",
                                             "reload - by headless input - IPBANLIST.txt - 0 entries",
                                             "shell ban - by shell - client 4 \"Eve\" 10.0.0.40",
                                             "ban - by window - 10.0.0.99 - 2s",
                                             "expiry - by server - 10.0.0.99",
                                             "reload - by file change - IPBANLIST.txt - 3 entries",
                                         }));
  (void)rig.session->Stop();
}

}  // namespace

}  // namespace engine_test
