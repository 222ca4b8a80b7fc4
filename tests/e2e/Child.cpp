/*
 * Runs a program under fork/exec with its three standard streams on pipes, and gathers its output
 * into lines without threads. Pump polls the open read ends and ReadSome splits the bytes into
 * complete lines; Find and WaitForLine search those lines, and WaitUntil drives Pump for one or
 * more children until a condition holds or a deadline passes. Reap records the exit status once,
 * after which Signal and the destructor leave the process id alone.
 */
#include "tests/e2e/Child.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

extern char** environ;

namespace e2e_test {
namespace {

using Clock = std::chrono::steady_clock;

int MsLeft(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
  // Clamped to 0..60000, so a passed deadline gives 0 and the cast to int cannot overflow for a
  // far one.
  return static_cast<int>(std::clamp<long long>(left, 0, 60'000));
}

std::vector<std::string> ChildEnvironment(const std::vector<std::pair<std::string, std::string>>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; e != nullptr && *e != nullptr; ++e) {
    const std::string_view entry(*e);
    if (entry.starts_with("KORMSIM_")) continue;
    // A test run by a service manager must not have its children talk to it.
    if (entry.starts_with("NOTIFY_SOCKET=") || entry.starts_with("WATCHDOG_")) continue;
    const bool replaced = std::any_of(overrides.begin(), overrides.end(), [&](const auto& kv) {
      // An override named PATH replaces "PATH=..." but not "PATHX=...", since the character right
      // after the name must be '='.
      return entry.size() > kv.first.size() && entry.starts_with(kv.first) && entry[kv.first.size()] == '=';
    });
    if (!replaced) env.emplace_back(entry);
  }
  // Overrides go after the inherited entries, in their given order.
  for (const auto& [key, value] : overrides) env.push_back(key + "=" + value);
  return env;
}

}  // namespace

Child::Child(const Launch& launch) {
  // A child that ends while we write to it must not end the test program.
  ::signal(SIGPIPE, SIG_IGN);

  // Everything the child needs is built before fork: between fork and exec
  // only async-signal-safe calls are allowed.
  std::vector<std::string> args;
  args.push_back(launch.program);
  args.insert(args.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText = ChildEnvironment(launch.env);
  std::vector<char*> envp;
  for (std::string& e : envText) envp.push_back(e.data());
  envp.push_back(nullptr);

  int in[2] = {-1, -1}, out[2] = {-1, -1}, err[2] = {-1, -1};
  // O_CLOEXEC keeps every pipe end out of the exec'd program; dup2 onto 0, 1 and 2 makes copies
  // without the flag, so only those survive exec. If any pipe fails, pid_ stays -1 and Started()
  // is false.
  if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) {
      if (fd >= 0) ::close(fd);
    }
    return;
  }
  const char* dir = launch.workDir.empty() ? nullptr : launch.workDir.c_str();
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(in[0], 0);
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    // 126 and 127 follow the shell's codes for a folder or program that could not be used; _exit
    // skips the atexit handlers and stdio buffers copied by fork.
    if (dir != nullptr && ::chdir(dir) != 0) ::_exit(126);
    // The test ignores SIGPIPE for its own writes; an ignored signal stays
    // ignored across exec, which would hide from the tests what a child does
    // when its output's reader goes away. Children start as from a shell.
    ::signal(SIGPIPE, SIG_DFL);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  // The child's ends were closed in the parent first, so the read ends can reach end of stream
  // once the child's copies close, and on fork failure nothing is left open.
  if (pid_ < 0) {
    ::close(in[1]);
    ::close(out[0]);
    ::close(err[0]);
    return;
  }
  in_ = in[1];
  out_.fd = out[0];
  err_.fd = err[0];
}

Child::~Child() {
  // Only a child not yet reaped is killed and waited for; once reaped, its process id may belong
  // to another process.
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    int raw = 0;
    ::waitpid(pid_, &raw, 0);
  }
  for (int fd : {in_, out_.fd, err_.fd}) {
    if (fd >= 0) ::close(fd);
  }
}

bool Child::WriteLine(std::string_view line) {
  if (in_ < 0) return false;
  std::string text(line);
  text.push_back('\n');
  size_t done = 0;
  // A partial write resumes at the unwritten tail; a failing write, such as EPIPE once the child's
  // input has no reader (SIGPIPE being ignored), returns false.
  for (int round = 0; round < 100 && done < text.size(); ++round) {
    const ssize_t n = ::write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return done == text.size();
}

void Child::CloseInput() {
  if (in_ >= 0) ::close(in_);
  in_ = -1;
}

void Child::CloseOutput() {
  if (out_.fd >= 0) ::close(out_.fd);
  out_.fd = -1;
}

bool Child::ReadSome(Pipe& pipe) {
  char chunk[4096];
  const ssize_t n = ::read(pipe.fd, chunk, sizeof chunk);
  // A read error is treated like end of stream: the pipe is closed and later Pumps skip it.
  if (n <= 0) {
    // End of the stream: an unfinished last line still counts.
    if (!pipe.partial.empty()) pipe.lines.push_back(std::move(pipe.partial));
    pipe.partial.clear();
    ::close(pipe.fd);
    pipe.fd = -1;
    return false;
  }
  pipe.partial.append(chunk, static_cast<size_t>(n));
  // For "ab\ncd" the loop yields the line "ab" and keeps "cd" in partial until a later line feed
  // or end of stream.
  for (size_t nl = pipe.partial.find('\n'); nl != std::string::npos; nl = pipe.partial.find('\n')) {
    pipe.lines.push_back(pipe.partial.substr(0, nl));
    pipe.partial.erase(0, nl + 1);
  }
  return true;
}

void Child::Pump(int timeoutMs) {
  pollfd fds[2];
  Pipe* pipes[2];
  nfds_t count = 0;
  for (Pipe* p : {&out_, &err_}) {
    if (p->fd < 0) continue;
    fds[count] = pollfd{p->fd, POLLIN, 0};
    pipes[count] = p;
    ++count;
  }
  // With both pipes closed there is nothing to poll, so it sleeps at most 20 ms to keep WaitUntil
  // from spinning while it waits for Reap.
  if (count == 0) {
    if (timeoutMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeoutMs, 20)));
    return;
  }
  if (::poll(fds, count, timeoutMs) <= 0) return;
  for (nfds_t i = 0; i < count; ++i) {
    // POLLHUP and POLLERR also lead to a read, whose 0 or -1 result closes the pipe.
    if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) ReadSome(*pipes[i]);
  }
}

std::optional<size_t> Child::Find(Stream stream, const std::function<bool(const std::string&)>& match,
                                  size_t from) const {
  const std::vector<std::string>& lines = Lines(stream);
  // A `from` at or past the end finds nothing.
  for (size_t i = from; i < lines.size(); ++i) {
    if (match(lines[i])) return i;
  }
  return std::nullopt;
}

std::optional<size_t> Child::FindExact(Stream stream, std::string_view text, size_t from) const {
  return Find(
      stream, [text](const std::string& line) { return line == text; }, from);
}

std::optional<size_t> Child::WaitForLine(Stream stream, std::string_view text, int timeoutMs, size_t from) {
  return WaitForLine(
      stream, [text](const std::string& line) { return line == text; }, timeoutMs, from);
}

std::optional<size_t> Child::WaitForLine(Stream stream, const std::function<bool(const std::string&)>& match,
                                         int timeoutMs, size_t from) {
  std::optional<size_t> found;
  WaitUntil(
      {this}, [&] { return (found = Find(stream, match, from)).has_value(); }, timeoutMs);
  return found;
}

void Child::Signal(int signal) const {
  // A reaped child is not signalled, for the same reason the destructor does not kill it.
  if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

bool Child::Reap() {
  if (status_) return true;
  if (pid_ <= 0) return false;
  int raw = 0;
  // WNOHANG makes this a poll that returns 0 while the child runs; the status is stored once and
  // reused after.
  if (::waitpid(pid_, &raw, WNOHANG) != pid_) return false;
  // A child ended by SIGKILL (9) yields 128 + 9 = 137.
  status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  return true;
}

std::optional<int> Child::Wait(int timeoutMs) {
  WaitUntil(
      {this}, [this] { return Reap(); }, timeoutMs);
  // Draining lasts at most 64 rounds of 50 ms, 3.2 s, or until both pipes reach end of stream.
  if (status_) {
    // Collect what the child wrote just before it ended.
    for (int round = 0; round < 64 && (out_.fd >= 0 || err_.fd >= 0); ++round) Pump(50);
  }
  return status_;
}

std::string Child::Transcript() const {
  std::string text = "--- stdout:\n";
  for (const std::string& line : out_.lines) text += line + "\n";
  // An unfinished last line is marked, so a missing line feed shows in failure messages.
  if (!out_.partial.empty()) text += out_.partial + " [no line end]\n";
  text += "--- stderr:\n";
  for (const std::string& line : err_.lines) text += line + "\n";
  if (!err_.partial.empty()) text += err_.partial + " [no line end]\n";
  return text;
}

bool WaitUntil(std::initializer_list<Child*> children, const std::function<bool()>& done, int timeoutMs) {
  return WaitUntil(std::vector<Child*>(children), done, timeoutMs);
}

bool WaitUntil(const std::vector<Child*>& children, const std::function<bool()>& done, int timeoutMs) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  // A round waits at most 20 ms and returns early only when output arrived;
  // the count still bounds a child that never stops writing.
  const int maxRounds = timeoutMs * 4 + 100;
  for (int round = 0; round < maxRounds; ++round) {
    if (done()) return true;
    if (Clock::now() >= deadline) return false;
    // The 20 ms round is shared among the children: with three, each polls for at most 6 ms; an
    // empty list still divides by one.
    const int slice = std::min(MsLeft(deadline), 20) / static_cast<int>(std::max<size_t>(children.size(), 1));
    for (Child* c : children) c->Pump(slice);
  }
  return done();
}

}  // namespace e2e_test
