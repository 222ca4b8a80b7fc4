// The console window in a real terminal: kormserv runs in a detached tmux
// session, keys go in with send-keys and the screen comes back with
// capture-pane. Each test has its own tmux server (socket korm-<pid>-<n>),
// killed at the end, and its own working folder with the demo
// configurations. Every wait polls the screen with a deadline.

#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/Workspace.h"

namespace {

constexpr int kWaitMs = 20000;

std::string Quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

class Tmux {
 public:
  Tmux() {
    static int counter = 0;
    socket_ = "korm-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
  }
  ~Tmux() {
    if (started_) Run(Tmux_() + " kill-server");
  }
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Starts `args` of kormserv in `dir` on a cols x rows terminal from a
  // shell, as an operator would; the shell notes its exit status.
  bool Start(const e2e::Workspace& ws, int cols, int rows, const std::string& args) {
    const std::string program = e2e::BinDir() + "/kormserv";
    const std::string inner = "LANG=C.UTF-8 LC_ALL= " + Quote(program) + " " + args + "; echo $? > status; sleep 60";
    const std::string cmd = Tmux_() + " -f /dev/null new-session -d -s korm -x " + std::to_string(cols) + " -y " +
                            std::to_string(rows) + " -c " + Quote(ws.Dir()) + " " + Quote("sh -c " + Quote(inner));
    started_ = std::system(cmd.c_str()) == 0;
    workDir_ = ws.Path();
    return started_;
  }
  // The program's process id (a child of the pane's shell), or 0.
  int ProgramPid() const {
    const std::string shell = Run(Tmux_() + " display-message -p -t korm '#{pane_pid}'");
    return std::atoi(Run("pgrep -x kormserv -P " + std::to_string(std::atoi(shell.c_str()))).c_str());
  }
  std::string Screen() const { return Run(Tmux_() + " capture-pane -p -t korm"); }
  void Keys(const std::string& keys) const { Run(Tmux_() + " send-keys -t korm " + keys); }
  // Literal text, no key names.
  void Text(const std::string& text) const { Run(Tmux_() + " send-keys -t korm -l " + Quote(text)); }
  // The program's exit status once it has ended, "" while it runs.
  std::string ExitStatus() const { return e2e::ReadFile(workDir_ / "status"); }
  bool WaitFor(const std::function<bool(const std::string&)>& ok, int ms = kWaitMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (ok(Screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }
  bool WaitForText(const std::string& text, int ms = kWaitMs) const {
    return WaitFor([&](const std::string& s) { return s.find(text) != std::string::npos; }, ms);
  }
  bool WaitForExit(int ms = kWaitMs) const {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
      if (!ExitStatus().empty()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  std::string Tmux_() const { return "tmux -L " + socket_; }
  std::string socket_;
  std::filesystem::path workDir_;
  bool started_ = false;
};

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

// The screen line holding `label` (empty when none).
std::string LineWith(const std::string& screen, const std::string& label) {
  const size_t at = screen.find(label);
  if (at == std::string::npos) return {};
  const size_t start = screen.rfind('\n', at);
  const size_t end = screen.find('\n', at);
  const size_t begin = start == std::string::npos ? 0 : start + 1;
  return screen.substr(begin, end == std::string::npos ? end : end - begin);
}

class TmuxWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("tmux -V > /dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  }
  std::string PortArg() { return "-port " + std::to_string(e2e::FreeUdpPort()); }
};

TEST_F(TmuxWindowTest, RunsTakesCommandsAndAsksBeforeStopping) {
  e2e::Workspace ws;
  Tmux tmux;
  ASSERT_TRUE(tmux.Start(ws, 100, 30, "-config Deathmatch " + PortArg()));
  ASSERT_TRUE(tmux.WaitForText("Server is running.")) << tmux.Screen();
  std::string screen = tmux.Screen();
  EXPECT_TRUE(Has(screen, "KORMServ Demo Deathmatch")) << screen;
  EXPECT_TRUE(Has(LineWith(screen, "Game Type:"), "Deathmatch")) << screen;
  EXPECT_TRUE(Has(screen, "Tessel's Korm Dedicated Server V1.0.3")) << screen;

  tmux.Text("status");
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitForText("<< Server >>  status")) << tmux.Screen();

  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("Are you sure you want to stop the server?")) << tmux.Screen();
  tmux.Keys("n");
  EXPECT_TRUE(tmux.WaitFor([](const std::string& s) { return !Has(s, "Are you sure"); })) << tmux.Screen();
  // Still running: another command is still echoed.
  tmux.Text("players");
  tmux.Keys("Enter");
  EXPECT_TRUE(tmux.WaitForText("<< Server >>  players")) << tmux.Screen();
  EXPECT_EQ(tmux.ExitStatus(), "");

  tmux.Keys("Escape");
  ASSERT_TRUE(tmux.WaitForText("Are you sure you want to stop the server?")) << tmux.Screen();
  tmux.Keys("y");
  ASSERT_TRUE(tmux.WaitForExit()) << tmux.Screen();
  EXPECT_EQ(tmux.ExitStatus(), "0\n");
  // The terminal is back to its own screen: the window is gone from it.
  EXPECT_FALSE(Has(tmux.Screen(), "Server Info")) << tmux.Screen();
}

TEST_F(TmuxWindowTest, ChooserOnTheSmallestTerminalAndStopSignal) {
  e2e::Workspace ws;
  Tmux tmux;
  ASSERT_TRUE(tmux.Start(ws, 80, 24, PortArg()));
  ASSERT_TRUE(tmux.WaitForText("Server Config File:")) << tmux.Screen();
  EXPECT_TRUE(Has(tmux.Screen(), "Select Config"));
  // Sorted: Deathmatch, Evac, Hunt, ...; Down picks the second.
  tmux.Keys("Down");
  EXPECT_TRUE(tmux.WaitForText("Evac")) << tmux.Screen();
  tmux.Keys("Enter");
  // The console is short here and scrolls on; the game type shows the start.
  ASSERT_TRUE(tmux.WaitFor([](const std::string& s) { return Has(LineWith(s, "Game Type:"), "Evacuation"); }))
      << tmux.Screen();
  const std::string screen = tmux.Screen();
  for (const char* label : {"Server Info", "Server Name:", "Game Type:", "Running Time:", "Peak Players:",
                            "Total Players:", "Terminate Server", "Current Players:", "Average Ping:", "Kick Player",
                            "Time in Level:", "Next Level", "Select Level", "Clear Console", "Console"}) {
    EXPECT_TRUE(Has(screen, label)) << label << "\n" << screen;
  }
  EXPECT_FALSE(Has(screen, "Enlarge")) << screen;

  // SIGTERM: Terminate Server answered Yes; the program ends with 0.
  const int pid = tmux.ProgramPid();
  ASSERT_GT(pid, 0);
  ASSERT_EQ(kill(pid, SIGTERM), 0);
  ASSERT_TRUE(tmux.WaitForExit()) << tmux.Screen();
  EXPECT_EQ(tmux.ExitStatus(), "0\n");
  EXPECT_FALSE(Has(tmux.Screen(), "Server Info")) << tmux.Screen();
}

}  // namespace
