// Whole-program figures of kormserv in headless mode with the stand-in
// engine and clients, all on loopback:
//   1. time from process start to "Server is running." (median of runs;
//      target under 50 ms);
//   2. CPU share of the whole program (utime + stime from /proc/<pid>/stat)
//      over a measuring window with clients joined (target under 1 % of one
//      core). Clients join 5 s apart (the server's join delay), so the
//      window starts once every client has been accepted.
// Usage: bench_program [start runs (9)] [clients (16)] [seconds (30)]
// Runs the programs beside this one (kormserv, server.so, kormbot) in a
// temporary copy of demo/ServerData. Like the end-to-end tests, it drives
// outside processes and so uses POSIX directly.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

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
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// A child with its stdout on a pipe; killed and reaped when it goes.
class Proc {
 public:
  Proc(const std::string& program, const std::vector<std::string>& args, const std::string& dir) {
    std::vector<std::string> all{program};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    const int devnull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(devnull, 0);
      ::dup2(out[1], 1);
      ::dup2(devnull, 2);
      if (::chdir(dir.c_str()) != 0) ::_exit(126);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    ::close(out[1]);
    if (devnull >= 0) ::close(devnull);
    fd_ = out[0];
  }
  ~Proc() {
    if (pid_ > 0 && !ended_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) ::close(fd_);
  }
  Proc(const Proc&) = delete;
  Proc& operator=(const Proc&) = delete;

  pid_t Pid() const { return pid_; }
  int Fd() const { return fd_; }
  // Reads what is there (the fd polled ready); at the end closes the pipe.
  void Drain() {
    char chunk[4096];
    const ssize_t n = ::read(fd_, chunk, sizeof chunk);
    if (n <= 0) {
      ::close(fd_);
      fd_ = -1;
      return;
    }
    text_.append(chunk, static_cast<size_t>(n));
  }
  bool Saw(const std::string& line) const {
    return text_.starts_with(line + "\n") || text_.find("\n" + line + "\n") != std::string::npos;
  }
  bool SawPrefix(const std::string& prefix) const {
    return text_.starts_with(prefix) || text_.find("\n" + prefix) != std::string::npos;
  }
  // Ends the child with SIGTERM, SIGKILL after `ms`.
  void Stop(int ms) {
    if (pid_ <= 0 || ended_) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < ms / 10 && !ended_; ++i) {
      if (::waitpid(pid_, nullptr, WNOHANG) == pid_) ended_ = true;
      else std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool ended_ = false;
  std::string text_;
};

// Pumps the pipes of `procs` until `done` or `seconds` have passed.
template <typename Done>
bool PumpUntil(const std::vector<Proc*>& procs, double seconds, Done done) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  for (long round = 0; round < 10'000'000; ++round) {
    if (done()) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    std::vector<pollfd> fds;
    std::vector<Proc*> owners;
    for (Proc* p : procs) {
      if (p->Fd() < 0) continue;
      fds.push_back(pollfd{p->Fd(), POLLIN, 0});
      owners.push_back(p);
    }
    const int wait = static_cast<int>(std::min<long long>(left, 100));
    if (fds.empty()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(wait));
      continue;
    }
    if (::poll(fds.data(), fds.size(), wait) <= 0) continue;
    for (size_t i = 0; i < fds.size(); ++i) {
      if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) owners[i]->Drain();
    }
  }
  return done();
}

uint16_t FreeUdpPort() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  uint16_t port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) {
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
  }
  ::close(fd);
  return port;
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
  const fs::path bin = fs::read_symlink("/proc/self/exe", ec).parent_path();
  const char* sourceEnv = std::getenv("KORM_SOURCE_DIR");
  const fs::path source = sourceEnv != nullptr ? fs::path(sourceEnv) : fs::path(__FILE__).parent_path().parent_path();
  const std::string kormserv = (bin / "kormserv").string();
  const std::string kormbot = (bin / "kormbot").string();
  if (!fs::exists(kormserv) || !fs::exists(kormbot) || !fs::exists(bin / "server.so")) {
    std::fprintf(stderr, "bench_program: build kormserv, server and kormbot into %s first\n", bin.c_str());
    return 1;
  }
  std::string dirPattern = (fs::temp_directory_path() / "korm-bench-XXXXXX").string();
  if (::mkdtemp(dirPattern.data()) == nullptr) return 1;
  const fs::path work = dirPattern;
  fs::copy(source / "demo" / "ServerData", work / "ServerData", fs::copy_options::recursive, ec);
  if (ec) {
    std::fprintf(stderr, "bench_program: cannot copy %s/demo/ServerData\n", source.c_str());
    return 1;
  }
  ::signal(SIGPIPE, SIG_IGN);
  int status = 0;

  // 1. Start-up time.
  std::vector<double> startMs;
  for (long r = 0; r < runs; ++r) {
    const std::string port = std::to_string(FreeUdpPort());
    const auto t0 = Clock::now();
    Proc server(kormserv, {"-headless", "-config", "Deathmatch", "-port", port}, work.string());
    if (!PumpUntil({&server}, 20.0, [&] { return server.Saw("Server is running."); })) {
      std::fprintf(stderr, "bench_program: run %ld did not reach \"Server is running.\"\n", r + 1);
      status = 1;
      break;
    }
    startMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    server.Stop(10'000);
  }
  if (!startMs.empty()) {
    std::sort(startMs.begin(), startMs.end());
    const double median = startMs[startMs.size() / 2];
    std::printf("start to \"Server is running.\": median %.1f ms, min %.1f ms, max %.1f ms over %zu runs\n",
                median, startMs.front(), startMs.back(), startMs.size());
    std::printf("  target 50 ms: %.2f of target\n", median / 50.0);
  }

  // 2. CPU share with clients joined.
  {
    const std::string port = std::to_string(FreeUdpPort());
    Proc server(kormserv, {"-headless", "-config", "Deathmatch", "-port", port}, work.string());
    std::vector<Proc*> all{&server};
    std::vector<std::unique_ptr<Proc>> bots;
    bool ok = PumpUntil(all, 20.0, [&] { return server.Saw("Server is running."); });
    const auto joinStart = Clock::now();
    for (long i = 0; ok && i < clients; ++i) {
      bots.push_back(std::make_unique<Proc>(
          kormbot,
          std::vector<std::string>{"--server", "127.0.0.1:" + port, "--bind", "127.0.0." + std::to_string(20 + i),
                                   "--name", "Bench" + std::to_string(i + 1), "--lag", "20", "--wait", "300"},
          work.string()));
      all.push_back(bots.back().get());
    }
    // A client hears "accepted" before the server has handled its join;
    // the join is done when its IP log entry is written, after the 5 s hold
    // that each join costs.
    const fs::path ipLog = work / "IPLOG.txt";
    fs::remove(ipLog, ec);
    ok = ok && PumpUntil(all, 20.0 + 7.0 * static_cast<double>(clients), [&] {
      return LogEntries(ipLog) >= static_cast<size_t>(clients) &&
             std::all_of(bots.begin(), bots.end(), [](const auto& b) { return b->SawPrefix("accepted "); });
    });
    if (!ok) {
      std::fprintf(stderr, "bench_program: not every client joined\n");
      status = 1;
    } else {
      PumpUntil(all, 1.0, [] { return false; });
      std::printf("%ld clients joined in %.1f s\n", clients,
                  std::chrono::duration<double>(Clock::now() - joinStart).count());
      const auto fine0 = TaskCpuSeconds(server.Pid());
      const auto cpu0 = CpuSeconds(server.Pid());
      const auto t0 = Clock::now();
      PumpUntil(all, static_cast<double>(seconds), [] { return false; });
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
    for (auto& b : bots) b->Stop(5'000);
    server.Stop(10'000);
  }
  fs::remove_all(work, ec);
  return status;
}
