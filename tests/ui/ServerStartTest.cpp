// The start and stop sequence of the console window against a scripted engine.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "res/StringTable.h"
#include "tests/ui/UiHarness.h"

namespace ui_test {

namespace {

using engine_test::Op;
using ui_test::Harness;
using ui_test::StartStuck;
using ui_test::StuckFrame;

// Loads the string resource with this id, or an empty string when there is none. The expected box
// texts are built from it.
std::string Msg(int id) { return res::LoadStringOrEmpty(id); }

// One way the start can fail. arrange sets up the fault on a fresh harness, args is the command
// line, and the other fields say what the failed start must show and leave behind.
struct StartFailure {
  const char* name;
  std::function<void(Harness&)> arrange;
  std::vector<std::string> args;
  int message;  // 0: only the final message
  // Whether the engine was obtained before the failure. If so, the test expects exactly one
  // provider release, otherwise none.
  bool engineObtained;
  // Whether the update thread was started before the failure. If so, its end event is set and the
  // console shows "Server stopped.".
  bool threadRan;
  // The engine's last-error text is shown below the message of a step
  // that the engine failed.
  bool engineReason = false;
  // A configuration's fault is told the same way, by what was wrong with it.
  const char* configReason = "";
};

// A command line naming the configuration Test. The test writes ServerData/Test.txt for every case
// whose command line holds more than the program name.
const std::vector<std::string> kWithConfig = {"kormserv", "-config", "Test"};

// The cases run from obtaining the engine to loading the first level, each failing one step with
// its own message id. Only "thread start" expects no step message, and only "load level" expects
// the thread to have run. The configuration cases expect a reason text naming the file, and a line
// where there is one, instead of the engine's text.
std::vector<StartFailure> Failures() {
  return {
      {"obtain", [](Harness& h) { h.provider.SetObtainResult(3); }, kWithConfig, 1, false, false},
      {"attach", [](Harness& h) { h.engine.SetResult(Op::kAttachHandler, 1); }, kWithConfig, 1, true, false, true},
      {"resources", [](Harness& h) { h.engine.SetResult(Op::kLoadResourceArchives, 0); }, kWithConfig, 103, true, false,
       true},
      {"networking", [](Harness& h) { h.engine.SetResult(Op::kStartNetworking, 0); }, kWithConfig, 7, true, false,
       true},
      {"no marked service",
       [](Harness& h) {
         // Two listed services, neither of which the start takes, so it fails with the same
         // message 7 as the networking cases.
         h.engine.SetServices({{4, 0}, {5, 2}});
       },
       kWithConfig, 7, true, false, true},
      {"use service", [](Harness& h) { h.engine.SetResult(Op::kUseNetService, 0); }, kWithConfig, 7, true, false, true},
      {"no configuration", [](Harness&) {}, {"kormserv"}, 10, true, false, false, "No folder \"ServerData\""},
      {"no configuration in ServerData",
       [](Harness& h) { h.files.Put("ServerData/notes.md", ""); },
       {"kormserv"},
       10,
       true,
       false,
       false,
       "No configuration (.txt file) in the folder \"ServerData\""},
      {"unreadable configuration",
       [](Harness& h) { h.files.Put("ServerData/Bad.txt", "[x\n"); },
       {"kormserv", "-config", "Bad"},
       11,
       true,
       false,
       false,
       "File \"ServerData\\Bad.txt\", line 1 :  A formatting error in the attribute file was encountered"},
      {"missing configuration",
       [](Harness&) {},
       {"kormserv", "-config", "NoSuch"},
       11,
       true,
       false,
       false,
       "File \"ServerData\\NoSuch.txt\": cannot be opened"},
      {"unknown game type",
       [](Harness& h) { ui_test::WriteConfig(h.files, "Seven", 7, {"Worlds\\Multi\\DM\\Tower"}); },
       {"kormserv", "-config", "Seven"},
       13,
       true,
       false,
       false,
       "ServerData\\Seven.txt:3: [Settings] GameType = 7 is no game type (1 to 6)"},
      {"no maps",
       [](Harness& h) { ui_test::WriteConfig(h.files, "Empty", 1, {}); },
       {"kormserv", "-config", "Empty"},
       12,
       true,
       false,
       false,
       "ServerData\\Empty.txt: [Deathmatch] names no map (Map00, Map01, ... in order, each with a name)"},
      {"host", [](Harness& h) { h.engine.SetResult(Op::kHostSession, 0); }, kWithConfig, 124, true, false, true},
      {"game code", [](Harness& h) { h.engine.SetResult(Op::kLoadGameCode, 0); }, kWithConfig, 107, true, false, true},
      {"thread start", [](Harness& h) { h.thread.failStart = true; }, kWithConfig, 0, true, false},
      {"load level", [](Harness& h) { h.engine.SetResult(Op::kPostShellMessage, 5); }, kWithConfig, 110, true, true,
       true},
  };
}

// Each case uses a fresh harness and calls the start directly rather than posting it on show.
TEST(ServerStart, EachFailingStepReportsItsMessageThenStartFailedAndCloses) {
  for (const StartFailure& f : Failures()) {
    SCOPED_TRACE(f.name);
    Harness h(f.args);
    // Without -config the chooser would find this file and take it.
    if (f.args.size() > 1) ui_test::WriteConfig(h.files, "Test", 1, {"Worlds\\Multi\\DM\\Tower"});
    // arrange runs after the default configuration is written, so a case can add files or set an
    // engine result before Open.
    f.arrange(h);
    h.Open();
    h.dlg->OnStartCommand();

    std::vector<std::string> expected;
    const std::string reason = f.engineReason ? "engine failure" : f.configReason;
    // The step's box text is the message, then an empty line and the reason when there is one. For
    // an engine step the expected reason is the text "engine failure"; for a configuration step it
    // is configReason.
    if (f.message != 0) expected.push_back(Msg(f.message) + (reason.empty() ? "" : "\n\n" + reason));
    expected.push_back(Msg(res::kIdsStartFailed));
    EXPECT_EQ(h.frontEnd.Texts(), expected);
    // Every box, step and final alike, has the same caption and is an OK box with the error icon.
    for (const auto& box : h.frontEnd.boxes) {
      EXPECT_EQ(box.caption, "KORMServ");
      EXPECT_EQ(box.flags, window::kMbOk | window::kMbIconError);
    }
    EXPECT_TRUE(h.dlg->FatalErrorShown());
    EXPECT_FALSE(h.session->EngineHeld());
    EXPECT_FALSE(h.session->UpdateThreadRunning());
    // A failure before the engine is obtained releases nothing. Every later failure releases it
    // exactly once.
    EXPECT_EQ(h.provider.Releases(), f.engineObtained ? 1 : 0);
    EXPECT_EQ(h.thread.ended->IsSet(), f.threadRan);
    // The window ends without asking: Cancel closed it and a quit is queued.
    EXPECT_TRUE(h.system.QuitPending());
    EXPECT_EQ(h.system.RunModal(*h.dlg), window::IDCANCEL);
    // The stop line appears only when the update thread ran, which here is only the load-level
    // case.
    const bool stoppedShown = h.Console().find("Server stopped.") != std::string::npos;
    EXPECT_EQ(stoppedShown, f.threadRan);
    EXPECT_EQ(h.Console().find("ERROR"), std::string::npos) << "errors go to boxes only";
  }
}

// A value the record cannot hold as written still starts the server with the
// record's bytes, but the console names it, with its file and line.
TEST(ServerStart, ConsoleNamesConfigurationValuesThatDoNotFit) {
  Harness h(kWithConfig);
  h.files.Put("ServerData/Test.txt",
              "[Settings]\r\nGameType = 1\r\n[Deathmatch]\r\nFragLimit = -5\r\n"
              "Map00 = \"Worlds\\Multi\\DM\\Tower\"\r\n");
  h.Open();
  h.dlg->OnStartCommand();
  ASSERT_TRUE(h.session->UpdateThreadRunning());
  // The warning comes between "Server initialized." and "Server is running.", and no box is shown
  // for it.
  EXPECT_EQ(h.Console(),
            "Initializing the server...\r\nServer initialized.\r\n"
            "ServerData\\Test.txt:4: warning: [Deathmatch] FragLimit = -5 does not fit its field (0 to 255); "
            "the record holds 251\r\nServer is running.\r\n");
  EXPECT_TRUE(h.frontEnd.boxes.empty());
}

TEST(ServerStart, RunsTheEngineStepsInOrderAndShowsTheConfiguredGame) {
  // The session below carries the name Renamed and port 4464 from the command line.
  Harness h({"kormserv", "-config", "Test", "-name", "Renamed", "-port", "4464"});
  ASSERT_TRUE(h.Start({"Worlds\\Multi\\DM\\Tower", "Custom\\Levels\\Arena", "Worlds\\Multi\\DM\\Docks"}));

  const std::vector<Op> expected = {Op::kAttachHandler,   Op::kLoadResourceArchives, Op::kStartNetworking,
                                    Op::kListNetServices, Op::kReleaseNetServices,   Op::kUseNetService,
                                    Op::kPutGameOptions,  Op::kHostSession,          Op::kLoadGameCode,
                                    Op::kPostShellMessage};
  // The exact sequence of engine calls in a successful start. Listing and releasing the net
  // services come before choosing one, and the first level is requested last, by a shell message.
  EXPECT_EQ(h.engine.Ops(), expected);
  EXPECT_EQ(h.Console(), "Initializing the server...\r\nServer initialized.\r\nServer is running.\r\n");
  EXPECT_TRUE(h.frontEnd.boxes.empty());

  EXPECT_EQ(h.engine.Last(Op::kLoadResourceArchives).a, 15);
  EXPECT_EQ(h.engine.Last(Op::kPutGameOptions).a, 2412);
  const HostSessionInfo session = h.engine.Last(Op::kHostSession).session;
  EXPECT_EQ(session.port, 4464u);
  EXPECT_EQ(session.reserved, 0u);
  EXPECT_EQ(session.playerLimit, 16u);
  EXPECT_STREQ(session.sessionName, "Renamed");

  const auto load = h.engine.Last(Op::kPostShellMessage);
  // The load request is a 32-byte block; only its first two bytes are checked.
  ASSERT_EQ(load.bytes.size(), 32u);
  EXPECT_EQ(load.bytes[0], 0);
  EXPECT_EQ(load.bytes[1], 10);

  // The transfer after a successful start shows the members.
  EXPECT_EQ(h.Text(res::kIdcServerName), "Renamed");
  EXPECT_EQ(h.Text(res::kIdcGameType), "Deathmatch");
  EXPECT_EQ(h.Text(res::kIdcPlayers), "0/16");
  EXPECT_EQ(h.Text(res::kIdcRunningTime), "00m:00s");
  EXPECT_EQ(h.Text(res::kIdcLevelTime), "00m:00s");
  auto* levels = h.Item<window::ListView>(res::kIdcLevelList);
  ASSERT_EQ(levels->GetItemCount(), 3);
  // The expectations fit a cut of the first 13 characters of each path, the length of
  // "Worlds\Multi\". "Custom\Levels\Arena" leaves "\Arena", not its last two parts.
  EXPECT_EQ(levels->GetItemText(0, 0), "DM\\Tower");
  EXPECT_EQ(levels->GetItemText(1, 0), "\\Arena");
  EXPECT_EQ(levels->GetItemText(2, 0), "DM\\Docks");
  // A successful start queues no quit.
  EXPECT_FALSE(h.system.QuitPending());
}

TEST(ServerStart, ChooserPicksTheOnlyConfigurationWithoutConfigOption) {
  Harness h({"kormserv"});
  // With no -config and one .txt file in ServerData, the chooser takes that file. Its server name,
  // Chosen, is shown after the start.
  ui_test::WriteConfig(h.files, "Only", 1, {"Worlds\\Multi\\DM\\Tower"}, "Chosen");
  h.Open();
  h.dlg->OnStartCommand();
  EXPECT_TRUE(h.session->UpdateThreadRunning());
  EXPECT_EQ(h.dlg->ServerNameText(), "Chosen");
  EXPECT_TRUE(h.frontEnd.boxes.empty());
}

// The chooser lists titles; the start must open the very file each one
// came from, whatever dots or letter case its name has.
TEST(ServerStart, TheChosenTitleOpensTheListedFile) {
  // The file must be found by its title even when its extension's letter case differs or the title
  // itself has dots; "v2.0 Hunt.Txt" has both.
  const struct {
    const char* title;     // written as ServerData/<title>.txt
    const char* fileName;  // then renamed to this, when set
  } cases[] = {
      {"DM 1.5", nullptr},
      {"Hunt", "Hunt.TXT"},
      {"v2.0 Hunt", "v2.0 Hunt.Txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    Harness h({"kormserv"});
    ui_test::WriteConfig(h.files, c.title, 1, {"Worlds\\Multi\\DM\\Tower"}, "Chosen");
    if (c.fileName != nullptr) {
      const std::string written = std::string("ServerData/") + c.title + ".txt";
      // Copies the written bytes under the new name and removes the original, so only the renamed
      // file is there for the chooser.
      h.files.Put(std::string("ServerData/") + c.fileName, h.files.Bytes(written));
      ASSERT_TRUE(h.files.RemoveFile(written));
    }
    h.Open();
    h.dlg->OnStartCommand();
    EXPECT_TRUE(h.session->UpdateThreadRunning());
    EXPECT_EQ(h.dlg->ServerNameText(), "Chosen");
    // An empty list of boxes shows that the renamed file was opened without any failure.
    EXPECT_EQ(h.frontEnd.Texts(), std::vector<std::string>{});
  }
}

// What the engine says while it loads (before any thread runs) is shown in
// its place, not emptied away with the start's fresh state.
TEST(ServerStart, EngineLinesWhileLoadingAreShownBeforeServerInitialized) {
  Harness h;
  // The hook prints a line through the handler the engine holds, checking first that there is one.
  h.engine.SetHook(Op::kLoadResourceArchives, [](engine_test::FakeEngine& e) {
    if (e.Handler() != nullptr) e.Handler()->NotifyConsoleText("Cannot read archive custom.rez\n");
  });
  ASSERT_TRUE(h.Start());
  // The loading line sits between the two start lines, so the start does not clear the console
  // after it.
  EXPECT_EQ(h.Console(),
            "Initializing the server...\r\nCannot read archive custom.rez\r\nServer initialized.\r\n"
            "Server is running.\r\n");
}

TEST(ServerStop, IdleStopPrintsNothingAndRunningStopPrintsOnce) {
  Harness h;
  h.Open();
  // Stopping with nothing started also returns 1, prints nothing and releases nothing.
  EXPECT_EQ(h.dlg->StopServer(), 1);
  EXPECT_EQ(h.Console(), "");
  EXPECT_EQ(h.provider.Releases(), 0);

  ASSERT_TRUE(h.Start());
  EXPECT_EQ(h.dlg->StopServer(), 1);
  // A second stop changes nothing: the stop line is printed once, and the engine is released once.
  EXPECT_EQ(h.dlg->StopServer(), 1);
  const std::string console = h.Console();
  EXPECT_EQ(console.find("Server stopped."), console.rfind("Server stopped."));
  EXPECT_NE(console.find("Server stopped."), std::string::npos);
  EXPECT_EQ(h.provider.Releases(), 1);
  // The stop detaches the handler by attaching null.
  EXPECT_EQ(h.engine.Last(Op::kAttachHandler).handler, nullptr);
  EXPECT_TRUE(h.thread.ended->IsSet());
  EXPECT_FALSE(h.session->EngineHeld());
}

// Lines the engine queued last (a client's arrival, a leaving) are shown
// before the stop is.
TEST(ServerStop, QueuedLinesArePrintedInOrderBeforeServerStopped) {
  Harness h;
  ASSERT_TRUE(h.Start());
  // Both lines are still queued when the stop comes, and the stop prints them before its own line.
  h.EngineLine("New client, id 3 joined\n");
  h.Shell(ui_test::ShellMsg(5, "Hunter left the game"));
  h.dlg->StopServer();
  const std::string console = h.Console();
  EXPECT_NE(console.find("New client, id 3 joined\r\nHunter left the game\r\nServer stopped.\r\n"), std::string::npos)
      << console;
}

TEST(ServerStop, StuckUpdateThreadIsGivenUpAndTheEnginePinned) {
  Harness h;
  StuckFrame stuck;
  ASSERT_TRUE(StartStuck(h, stuck));
  ASSERT_TRUE(stuck.WaitEntered());
  const int attachesBefore = h.engine.Count(Op::kAttachHandler);

  // The stop does not wait on the stuck frame. It gives up the thread, counted in leaks, and pins
  // the engine instead of releasing or detaching it.
  EXPECT_EQ(h.dlg->StopServer(), 1);
  EXPECT_NE(h.Console().find("Server stopped."), std::string::npos);
  EXPECT_EQ(h.leaks, 1);
  EXPECT_TRUE(h.session->EnginePinned());
  EXPECT_FALSE(h.session->EngineHeld());
  EXPECT_EQ(h.provider.Releases(), 0);
  EXPECT_EQ(h.engine.Count(Op::kAttachHandler), attachesBefore) << "no detach of a pinned engine";

  // Once the frame returns the stranded thread ends without another pass.
  stuck.release->Set();
  ASSERT_TRUE(h.thread.ended->Wait(std::chrono::seconds(30)));
  EXPECT_EQ(h.engine.Count(Op::kRunFrame), 1);
  // The stranded thread does not fetch the last error, so nothing more is asked of the engine
  // after the stop.
  EXPECT_EQ(h.engine.Count(Op::kFetchLastError), 0);
}

// An engine stuck in a frame keeps the lock; the operator's requests give up
// after their wait instead of freezing the window, and the stop still works.
TEST(ServerStop, RequestsToAStuckEngineGiveUpAndTheStopStillWorks) {
  Harness h;
  StuckFrame stuck;
  ASSERT_TRUE(StartStuck(h, stuck));
  ASSERT_TRUE(stuck.WaitEntered());
  const int posts = h.engine.Count(Op::kPostShellMessage);

  // Both the console send and the next-level request give up on the held lock, post nothing and
  // report it in the console.
  h.Item<window::Edit>(res::kIdcConsoleInput)->SetWindowText("status");
  h.dlg->SendMessage(window::Message::Command(res::kIdcSend));
  h.dlg->SendMessage(window::Message::Command(res::kIdcNextLevel));
  EXPECT_EQ(h.engine.Count(Op::kPostShellMessage), posts);
  EXPECT_NE(h.Console().find("The server is not responding; the request was not sent."), std::string::npos);

  // The stop afterwards gives up the stuck thread, as in the test above.
  EXPECT_EQ(h.dlg->StopServer(), 1);
  EXPECT_EQ(h.leaks, 1);
  stuck.release->Set();
  ASSERT_TRUE(h.thread.ended->Wait(std::chrono::seconds(30)));
}

TEST(ServerStop, EscapeAsksWhileAnEngineIsHeldAndNoKeepsRunning) {
  Harness h;
  ASSERT_TRUE(h.Start());
  // The Terminate command and Escape both go through the same confirmation box.
  h.frontEnd.confirmAnswer = window::IDNO;
  h.dlg->SendMessage(window::Message::Command(res::kIdcTerminate));
  ASSERT_EQ(h.frontEnd.boxes.size(), 1u);
  EXPECT_EQ(h.frontEnd.boxes[0].text, "Are you sure you want to stop the server?");
  EXPECT_EQ(h.frontEnd.boxes[0].caption, "TesselKORMServ");
  // No is the default answer: an Enter meant for the input line keeps the server.
  EXPECT_EQ(h.frontEnd.boxes[0].flags, window::kMbYesNo | window::kMbIconQuestion | window::kMbDefButton2);
  EXPECT_TRUE(h.session->UpdateThreadRunning());

  h.frontEnd.confirmAnswer = window::IDYES;
  // PreTranslateMessage returns true, so Escape is consumed. With Yes the server stops, the engine
  // is released, and the window ends with IDCANCEL without a fatal error.
  EXPECT_TRUE(h.dlg->PreTranslateMessage(window::Message::KeyDown(window::kKeyEscape)));
  EXPECT_EQ(h.frontEnd.boxes.size(), 2u);
  EXPECT_FALSE(h.session->UpdateThreadRunning());
  EXPECT_EQ(h.provider.Releases(), 1);
  EXPECT_EQ(h.system.RunModal(*h.dlg), window::IDCANCEL);
  EXPECT_FALSE(h.dlg->FatalErrorShown());
}

TEST(ServerStop, ClosingWithoutEngineDoesNotAsk) {
  Harness h;
  h.Open();
  // With no engine held, Close ends the window without asking.
  h.dlg->SendMessage(window::Message::Close());
  EXPECT_TRUE(h.frontEnd.boxes.empty());
  EXPECT_EQ(h.system.RunModal(*h.dlg), window::IDCANCEL);
}

TEST(ServerStop, OutOfMemoryFromTheUpdateThreadIsPostedToTheWindow) {
  Harness h;
  ASSERT_TRUE(h.Start());
  // The out-of-memory notice comes from another thread. It is posted, and handled only when the
  // window's queue is dispatched.
  std::thread worker([&] { h.engine.Handler()->NotifyOutOfMemory(); });
  worker.join();
  EXPECT_TRUE(h.frontEnd.boxes.empty()) << "the request must not run on the calling thread";
  h.system.DispatchPending();
  ASSERT_EQ(h.frontEnd.Texts(), std::vector<std::string>{Msg(res::kIdsOutOfMemory)});
  EXPECT_FALSE(h.session->UpdateThreadRunning());
  EXPECT_EQ(h.provider.Releases(), 1);
  // It is handled as a fatal error: the server is stopped and the engine released once.
  EXPECT_TRUE(h.dlg->FatalErrorShown());
}

TEST(ServerStart, FirstShowPostsTheStartOnce) {
  Harness h;
  ui_test::WriteConfig(h.files, "Test", 1, {"Worlds\\Multi\\DM\\Tower"});
  h.Open();
  // Only the first show posts a start, and the start runs from the queue, not inside ShowWindow.
  h.dlg->ShowWindow(true);
  h.dlg->ShowWindow(false);
  h.dlg->ShowWindow(true);
  EXPECT_EQ(h.provider.Obtains(), 0) << "posted, not run at once";
  h.system.DispatchPending();
  EXPECT_EQ(h.provider.Obtains(), 1);
  EXPECT_TRUE(h.session->UpdateThreadRunning());
}

}  // namespace

}  // namespace ui_test
