// A console window on fakes: a scripted engine, fake clocks, a
// front end that answers message boxes and records them, and files held in
// memory (the window reads and writes its files there by their plain names).
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/ServerSession.h"
#include "engine/UpdateThread.h"
#include "platform/os/ManualResetEvent.h"
#include "platform/os/MemoryFileSystem.h"
#include "platform/os/TickClock.h"
#include "platform/os/WallClock.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"
#include "tests/admin/EngineLines.h"
#include "tests/engine/FakeEngine.h"
#include "ui/ServerDlg.h"

namespace ui_test {

// A configuration file under ServerData with the given game type and maps.
inline void WriteConfig(platform::MemoryFileSystem& files, const std::string& title, int gameType,
                        const std::vector<std::string>& maps, const std::string& serverName = "Test Server",
                        int maxPlayers = 16) {
  std::string text = "[Settings]\r\nServerName = \"" + serverName + "\"\r\nGameType = " + std::to_string(gameType) +
                     "\r\nPortID = 27888\r\n\r\n[Deathmatch]\r\nMaxTotalPlayers = " + std::to_string(maxPlayers) +
                     "\r\n";
  for (size_t i = 0; i < maps.size(); ++i) {
    char key[32];
    std::snprintf(key, sizeof key, "Map%02zu", i);
    text += std::string(key) + " = \"" + maps[i] + "\"\r\n";
  }
  files.Put("ServerData/" + title + ".txt", text);
}

class RecordingFrontEnd : public window::FrontEnd {
 public:
  explicit RecordingFrontEnd(window::WindowSystem& system) : system_(system) {}
  struct Box {
    std::string text;
    std::string caption;
    unsigned flags;
  };
  // Nothing scripted: a loop that waits for input would hang, so it ends.
  void Wait(int) override { system_.PostQuitMessage(-99); }
  void Wake() override {}
  std::optional<int> AnswerMessageBox(const window::MessageBoxModel& box) override {
    boxes.push_back({box.text, box.caption, box.flags});
    return box.IsYesNo() ? confirmAnswer : window::IDOK;
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> t;
    for (const Box& b : boxes) t.push_back(b.text);
    return t;
  }

  std::vector<Box> boxes;
  int confirmAnswer = window::IDYES;

 private:
  window::WindowSystem& system_;
};

// How the test's update thread behaves: `steps` guarded update passes once
// the thread is recorded, then it waits for the stop event.
struct ThreadScript {
  bool failStart = false;
  int steps = 0;
  // When set, the passes wait for it (so a test can start them after the
  // start sequence has finished).
  std::shared_ptr<platform::ManualResetEvent> go;
  // When set, the thread enters the lock after its passes and keeps it until
  // the stop (a thread caught between two passes), and says so in `locked`.
  bool holdLockAfterSteps = false;
  std::shared_ptr<platform::ManualResetEvent> locked = std::make_shared<platform::ManualResetEvent>();
  std::shared_ptr<platform::ManualResetEvent> stepsDone = std::make_shared<platform::ManualResetEvent>();
  std::shared_ptr<platform::ManualResetEvent> ended = std::make_shared<platform::ManualResetEvent>();
};

inline engine::UpdateThreadStarter ScriptedStarter(ThreadScript& script) {
  return [&script](engine::UpdateThread& thread, std::shared_ptr<engine::UpdateShared> shared,
                   engine::UpdateStepHost& host) {
    if (script.failStart) return false;
    auto done = script.stepsDone;
    auto ended = script.ended;
    const int steps = script.steps;
    auto go = script.go;
    auto locked = script.holdLockAfterSteps ? script.locked : nullptr;
    return thread.Start(std::move(shared), [&host, done, ended, steps, go, locked](engine::UpdateShared& s) {
      while (steps > 0 && !s.ThreadRecorded() && !s.StopEvent().IsSet()) std::this_thread::yield();
      while (go && !go->Wait(std::chrono::milliseconds(10)) && !s.StopEvent().IsSet()) {
      }
      for (int i = 0; i < steps && !s.StopEvent().IsSet(); ++i) engine::RunGuardedUpdateStep(s, host);
      if (locked) s.Lock().Enter();
      if (locked) locked->Set();
      done->Set();
      s.StopEvent().Wait(platform::kWaitForever);
      if (locked) s.Lock().Leave();
      ended->Set();
    });
  };
}

// A RunFrame that blocks (with the lock held, as a stuck engine would) until
// the test releases it.
struct StuckFrame {
  std::shared_ptr<platform::ManualResetEvent> release = std::make_shared<platform::ManualResetEvent>();
  std::shared_ptr<platform::ManualResetEvent> inFrame = std::make_shared<platform::ManualResetEvent>();

  void Install(engine_test::FakeEngine& engine) const {
    engine.SetHook(engine_test::Op::kRunFrame, [release = release, inFrame = inFrame](engine_test::FakeEngine&) {
      inFrame->Set();
      release->Wait(platform::kWaitForever);
    });
  }
  bool WaitEntered() const { return inFrame->Wait(std::chrono::seconds(30)); }
};

struct Harness {
  // `prepare` fills the files before the window is made.
  explicit Harness(std::vector<std::string> args = {"kormserv", "-config", "Test"},
                   const std::function<void(platform::MemoryFileSystem&)>& prepare = {}) {
    if (prepare) prepare(files);
    engine::SessionDeps deps;
    deps.files = &files;
    deps.engineProvider = &provider;
    deps.wallClock = &wall;
    deps.resources.fileExists = [](const std::string&) { return false; };
    deps.resources.findCdDrive = [] { return '\0'; };
    deps.resources.customArchives = [] { return std::vector<std::string>{}; };
    deps.startUpdateThread = ScriptedStarter(thread);
    deps.stopTimeout = std::chrono::milliseconds(200);
    deps.engineCallWait = std::chrono::milliseconds(50);
    deps.onEnginePinned = [this] { ++leaks; };
    ui::ServerDlgDeps view;
    view.files = &files;
    view.options = config::ParseCommandLine(args);
    view.splash = false;
    system.SetFrontEnd(&frontEnd);
    session = std::make_unique<engine::ServerSession>(std::move(deps));
    dlg = std::make_unique<ui::CServerDlg>(system, *session, std::move(view));
  }
  ~Harness() {
    // As the program does: a session left to a stranded thread's own code
    // (forfeit) is never freed.
    if (dlg) dlg->StopServer();
    dlg.reset();
    if (session && session->Forfeit()) (void)session.release();
    session.reset();
    system.SetFrontEnd(nullptr);
  }

  // Creates and initialises the window the way DoModal does, without a loop.
  void Open(int playerListWidth = 500) {
    dlg->Create();
    dlg->GetDlgItem<window::ListView>(res::kIdcPlayerList)->SetSizePixels(playerListWidth, 100);
    dlg->OnInitDialog();
  }
  // Opens the window and starts the server on the configuration "Test".
  bool Start(std::vector<std::string> maps = {"Worlds\\Multi\\DM\\Tower", "Worlds\\Multi\\DM\\Docks"}) {
    WriteConfig(files, "Test", 1, maps);
    Open();
    dlg->OnStartCommand();
    return session->UpdateThreadRunning();
  }

  template <class T = window::Control>
  T* Item(int id) {
    return dlg->GetDlgItem<T>(id);
  }
  std::string Text(int id) { return Item(id)->GetWindowText(); }
  std::string Console() { return Text(res::kIdcConsole); }

  // Calls from the engine, made the way it makes them (through the handler
  // it was given).
  void Shell(const std::string& bytes) {
    engine.Handler()->NotifyShellMessage(reinterpret_cast<const uint8_t*>(bytes.data()),
                                         static_cast<uint32_t>(bytes.size()));
  }
  void EngineLine(const std::string& line) { engine.Handler()->NotifyConsoleText(line.c_str()); }

  platform::MemoryFileSystem files;
  platform::FakeTickClock tick;
  platform::FakeWallClock wall{1'700'000'000};
  engine_test::FakeEngine engine;
  engine_test::FakeEngineProvider provider{engine};
  ThreadScript thread;
  int leaks = 0;
  window::WindowSystem system{&tick};
  RecordingFrontEnd frontEnd{system};
  std::unique_ptr<engine::ServerSession> session;  // outlives the window
  std::unique_ptr<ui::CServerDlg> dlg;
};

// Starts the window with an update thread that runs one pass and sticks in
// its frame until `stuck` releases it. The pass waits until the start has
// finished and `beforeFrame` has run, so the start never meets a stuck
// engine and `beforeFrame` may still call into the window freely.
inline bool StartStuck(Harness& h, const StuckFrame& stuck, const std::function<void()>& beforeFrame = {}) {
  stuck.Install(h.engine);
  h.thread.steps = 1;
  h.thread.go = std::make_shared<platform::ManualResetEvent>();
  const bool started = h.Start();
  if (beforeFrame) beforeFrame();
  h.thread.go->Set();
  return started;
}

// A shell message: the code byte, then the payload text.
using admin_test::ShellMsg;

}  // namespace ui_test
