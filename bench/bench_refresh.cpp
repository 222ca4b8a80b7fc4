// Cost of one refresh pass of the console window (RefreshWindow) with a full
// session of 16 players (target: under 50 us a pass). The window runs on the
// real stand-in engine (server.so beside this program) in a temporary copy
// of demo/ServerData; the update thread only waits for its stop event, so
// every engine call comes from the passes measured. Players come in as the
// server shell's messages, with their connect lines.
// Two figures: passes where nothing changed (pings and times only), and
// passes right after a player record message (every row rewritten).
// Usage: bench_refresh [passes (20000)]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/EngineLibrary.h"
#include "engine/UpdateThread.h"
#include "platform/os/DiskFileSystem.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"
#include "tests/e2e/Workspace.h"
#include "ui/ServerDlg.h"

using Clock = std::chrono::steady_clock;

namespace {

// Answers every box with OK and never waits for input.
class QuietFrontEnd final : public window::FrontEnd {
 public:
  void Wait(int) override {}
  void Wake() override {}
  std::optional<int> AnswerMessageBox(const window::MessageBoxModel& box) override {
    std::fprintf(stderr, "bench_refresh: message box: %s\n", box.text.c_str());
    return window::IDOK;
  }
};

void Shell(engine::ServerSession& session, uint8_t code, const std::string& payload) {
  const std::string bytes = std::string(1, static_cast<char>(code)) + payload;
  session.OnShellMessage(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()));
}

// One player-record message for ids 1..16 with figures that move with `round`.
std::string PlayerRecords(int round) {
  std::string text;
  for (int id = 1; id <= 16; ++id) {
    text += std::to_string(id) + " Player " + std::to_string(id) + "\n" + std::to_string(round % 50 + id) + " " +
            std::to_string(round * 10 + id) + " 3 " + std::string{static_cast<char>(id % 4), 0} + " ";
  }
  return text + "-1";
}

}  // namespace

int main(int argc, char** argv) {
  const long requested = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 20000;
  const int passes = static_cast<int>(std::clamp(requested, 10L, 10'000'000L));

  // The demo configurations in a fresh folder, removed at the end; the
  // window reads them there without the working folder being changed.
  const e2e_test::Workspace work;
  platform::DiskFileSystem files(work.Dir());

  int status = 0;
  {
    engine::EngineLibrary library;
    if (!library.Load(engine::DefaultEngineLibraryPath())) {
      std::fprintf(stderr, "bench_refresh: %s\n", library.Error().c_str());
      return 1;
    }
    QuietFrontEnd frontEnd;
    window::WindowSystem system;
    system.SetFrontEnd(&frontEnd);

    engine::SessionDeps sessionDeps;
    sessionDeps.engineProvider = &library;
    sessionDeps.onEnginePinned = [&library] { library.Pin(); };
    sessionDeps.files = &files;
    sessionDeps.resources = engine::SystemResourceSources(files);
    sessionDeps.startUpdateThread = [](engine::UpdateThread& thread, std::shared_ptr<engine::UpdateShared> shared,
                                       engine::UpdateStepHost&) {
      return thread.Start(std::move(shared),
                          [](engine::UpdateShared& s) { s.StopEvent().Wait(platform::kWaitForever); });
    };
    ui::ServerDlgDeps deps;
    deps.files = &files;
    // Port 0: the engine takes any free loopback port.
    deps.options = config::ParseCommandLine(std::vector<std::string>{"kormserv", "-config", "Deathmatch"});
    deps.options.port = 0;
    deps.splash = false;
    deps.operatorPresent = false;
    {
      engine::ServerSession session(std::move(sessionDeps));
      ui::CServerDlg dlg(system, session, std::move(deps));
      dlg.Create();
      dlg.GetDlgItem<window::ListView>(res::kIdcPlayerList)->SetSizePixels(640, 300);
      dlg.OnInitDialog();
      dlg.OnStartCommand();
      if (!session.UpdateThreadRunning()) {
        std::fprintf(stderr, "bench_refresh: the server did not start\n");
        status = 1;
      } else {
        Shell(session, 4, "0");  // LevelStarted
        for (int id = 1; id <= 16; ++id) {
          const std::string address = "127.0.0." + std::to_string(20 + id) + ":" + std::to_string(50000 + id);
          session.OnConsoleOutput(("IP: Received connect request - " + address + ", sending response\n").c_str());
          session.OnConsoleOutput(("New client, id " + std::to_string(id) + " (" + address + ")\n").c_str());
          Shell(session, 0, std::to_string(id));  // PlayerAdded
        }
        Shell(session, 2, PlayerRecords(0));
        dlg.RefreshWindow();  // first pass: rows made, queued lines printed
        const int rows = dlg.GetDlgItem<window::ListView>(res::kIdcPlayerList)->GetItemCount();

        double steady = 0;
        for (int i = 0; i < passes; ++i) {
          const auto t0 = Clock::now();
          dlg.RefreshWindow();
          steady += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        }
        const int changedPasses = std::max(passes / 10, 10);
        double changed = 0;
        for (int i = 0; i < changedPasses; ++i) {
          Shell(session, 2, PlayerRecords(i + 1));
          const auto t0 = Clock::now();
          dlg.RefreshWindow();
          changed += std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
        }
        const double steadyMean = steady / passes;
        const double changedMean = changed / changedPasses;
        std::printf("refresh pass with %d player rows, nothing changed: mean %.2f us over %d passes\n", rows,
                    steadyMean, passes);
        std::printf("  target 50 us: %.3f of target\n", steadyMean / 50.0);
        std::printf("refresh pass right after a player record message: mean %.2f us over %d passes\n", changedMean,
                    changedPasses);
        std::printf("  target 50 us: %.3f of target\n", changedMean / 50.0);
        if (rows != 16) {
          std::fprintf(stderr, "bench_refresh: expected 16 rows, the list has %d\n", rows);
          status = 1;
        }
      }
    }
    system.SetFrontEnd(nullptr);
  }
  return status;
}
