// Whole-program figures of kormserv in headless mode with the stand-in
// engine and clients, all on loopback:
//   1. time from process start to "Server is running." (median of runs;
//      target under 50 ms);
//   2. CPU share of the whole program (utime + stime from /proc/<pid>/stat)
//      over a measuring window with clients joined (target under 1 % of one
//      core). The window starts once every client has been accepted.
// Usage: bench_program [start runs (9)] [clients (16)] [seconds (30)]
// Runs the programs beside this one (kormserv, server.so, kormbot) in a
// temporary copy of demo/ServerData, with the end-to-end tests' child
// processes and working folder.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/Child.h"
#include "tests/e2e/Workspace.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

using e2e_test::Child;
using Stream = Child::Stream;

bool Running(const Child& server) { return server.FindExact(Stream::kOut, "Server is running.").has_value(); }

// Ends a child with SIGTERM, waiting at most `ms` (the destructor kills it
// after that).
void Stop(Child& child, int ms) {
  child.Signal(SIGTERM);
  child.Wait(ms);
}

// utime + stime of `pid` in seconds, from /proc/<pid>/stat.
std::optional<double> CpuSeconds(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const size_t paren = text.rfind(')');
  if (paren == std::string::npos) return std::nullopt;
  std::istringstream fields(text.substr(paren + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  // Field 3 (state) is the first after the name; utime and stime are 14 and 15.
  for (int n = 3; n <= 15 && fields >> field; ++n) {
    if (n == 14) utime = std::stoull(field);
    if (n == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

// Time on the CPU of all threads of `pid` in seconds, from the scheduler's
// nanosecond counts (/proc/<pid>/task/*/schedstat); finer than the ticks of
// /proc/<pid>/stat, but threads that have ended are not counted.
std::optional<double> TaskCpuSeconds(pid_t pid) {
  std::error_code ec;
  double total = 0;
  bool any = false;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", ec)) {
    std::ifstream in(task.path() / "schedstat");
    unsigned long long ns = 0;
    if (in >> ns) {
      total += static_cast<double>(ns) / 1e9;
      any = true;
    }
  }
  return any ? std::optional<double>(total) : std::nullopt;
}

// Entries of an IP log: each starts with a CR LF.
size_t LogEntries(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  size_t count = 0;
  for (size_t at = text.find("\r\n*"); at != std::string::npos; at = text.find("\r\n*", at + 1)) ++count;
  return count;
}

long Arg(int argc, char** argv, int i, long fallback, long low, long high) {
  if (argc <= i) return fallback;
  return std::clamp(std::strtol(argv[i], nullptr, 10), low, high);
}

}  // namespace

int main(int argc, char** argv) {
  const long runs = Arg(argc, argv, 1, 9, 1, 100);
  const long clients = Arg(argc, argv, 2, 16, 0, 16);
  const long seconds = Arg(argc, argv, 3, 30, 1, 3600);

  std::error_code ec;
  const fs::path bin = e2e_test::BinDir();
  const std::string kormserv = (bin / "kormserv").string();
  const std::string kormbot = (bin / "kormbot").string();
  if (!fs::exists(kormserv) || !fs::exists(kormbot) || !fs::exists(bin / "server.so")) {
    std::fprintf(stderr, "bench_program: build kormserv, server and kormbot into %s first\n", bin.c_str());
    return 1;
  }
  const e2e_test::Workspace work;
  ::signal(SIGPIPE, SIG_IGN);
  int status = 0;

  // 1. Start-up time.
  std::vector<double> startMs;
  for (long r = 0; r < runs; ++r) {
    const std::string port = std::to_string(e2e_test::FreeUdpPort());
    const auto t0 = Clock::now();
    Child server({kormserv, {"-headless", "-config", "Deathmatch", "-port", port}, work.Dir(), {}});
    if (!server.WaitForLine(Stream::kOut, "Server is running.", 20'000)) {
      std::fprintf(stderr, "bench_program: run %ld did not reach \"Server is running.\"\n", r + 1);
      status = 1;
      break;
    }
    startMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    Stop(server, 10'000);
  }
  if (!startMs.empty()) {
    std::sort(startMs.begin(), startMs.end());
    const double median = startMs[startMs.size() / 2];
    std::printf("start to \"Server is running.\": median %.1f ms, min %.1f ms, max %.1f ms over %zu runs\n", median,
                startMs.front(), startMs.back(), startMs.size());
    std::printf("  target 50 ms: %.2f of target\n", median / 50.0);
  }

  // 2. CPU share with clients joined.
  {
    const std::string port = std::to_string(e2e_test::FreeUdpPort());
    Child server({kormserv, {"-headless", "-config", "Deathmatch", "-port", port}, work.Dir(), {}});
    std::vector<Child*> all{&server};
    std::vector<std::unique_ptr<Child>> bots;
    bool ok = e2e_test::WaitUntil(
        all, [&] { return Running(server); }, 20'000);
    // Emptied before the first client starts: a join is logged within
    // milliseconds, and an entry removed after it would never come back.
    const fs::path ipLog = work.Path() / "IPLOG.txt";
    fs::remove(ipLog, ec);
    const auto joinStart = Clock::now();
    for (long i = 0; ok && i < clients; ++i) {
      bots.push_back(std::make_unique<Child>(
          Child::Launch{kormbot,
                        {"--server", "127.0.0.1:" + port, "--bind", "127.0.0." + std::to_string(20 + i), "--name",
                         "Bench" + std::to_string(i + 1), "--lag", "20", "--wait", "300"},
                        work.Dir(),
                        {}}));
      all.push_back(bots.back().get());
    }
    // A client hears "accepted" before the server has handled its join;
    // the join is done when its IP log entry is written.
    const auto accepted = [](const std::string& line) { return line.starts_with("accepted "); };
    ok = ok && e2e_test::WaitUntil(
                   all,
                   [&] {
                     return LogEntries(ipLog) >= static_cast<size_t>(clients) &&
                            std::all_of(bots.begin(), bots.end(),
                                        [&](const auto& b) { return b->Find(Stream::kOut, accepted).has_value(); });
                   },
                   static_cast<int>(20'000 + 7'000 * clients));
    if (!ok) {
      std::fprintf(stderr, "bench_program: not every client joined\n");
      status = 1;
    } else {
      e2e_test::WaitUntil(
          all, [] { return false; }, 1'000);
      std::printf("%ld clients joined in %.1f s\n", clients,
                  std::chrono::duration<double>(Clock::now() - joinStart).count());
      const auto fine0 = TaskCpuSeconds(server.Pid());
      const auto cpu0 = CpuSeconds(server.Pid());
      const auto t0 = Clock::now();
      e2e_test::WaitUntil(
          all, [] { return false; }, static_cast<int>(seconds * 1000));
      const auto cpu1 = CpuSeconds(server.Pid());
      const auto fine1 = TaskCpuSeconds(server.Pid());
      const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
      if (cpu0 && cpu1) {
        const double share = (*cpu1 - *cpu0) / wall * 100.0;
        std::printf("CPU of kormserv with %ld clients: %.3f s in %.1f s = %.2f %% of one core\n", clients,
                    *cpu1 - *cpu0, wall, share);
        std::printf("  target 1 %%: %.2f of target\n", share / 1.0);
        if (fine0 && fine1) {
          std::printf("  scheduler's count (ns resolution): %.4f s = %.3f %% of one core\n", *fine1 - *fine0,
                      (*fine1 - *fine0) / wall * 100.0);
        }
      } else {
        std::fprintf(stderr, "bench_program: kormserv ended during the measurement\n");
        status = 1;
      }
    }
    for (auto& b : bots) Stop(*b, 5'000);
    Stop(server, 10'000);
  }
  return status;
}
