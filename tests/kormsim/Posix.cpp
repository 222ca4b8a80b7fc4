/*
 * Implements the loopback UDP peers and the kormbot child processes declared in the header, plus
 * two socket probes. A Bot forks, execs BinDir()/kormbot with stdout and stderr on pipes, and then
 * reads lines from stdout through a buffer using poll with a deadline; it polls waitpid with
 * WNOHANG for the exit status and caches it once reaped. The destructor kills and reaps a child
 * that was never reaped, then closes both read ends. Each Bot wait loop has both a deadline and an
 * iteration cap.
 */
#include "tests/kormsim/Posix.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "kormsim/Clients.h"
#include "tests/kormsim/SimHarness.h"

namespace kormsim_test {

// The probe socket is closed on return, so the port is only free until something else binds it.
uint16_t FreeUdpPort() {
  UdpPeer probe;
  return probe.Port();
}

// Sends a datagram to its own socket, sleeps 20 ms, then compares the datagram's arrival stamp
// with the time taken just before reading it.
bool WaitForReceiveStamps(int ms) {
  platform::UdpSocketError error;
  const std::optional<platform::UdpSocket> socket = platform::UdpSocket::Bind({platform::kLoopbackIp, 0}, error);
  if (!socket) return false;
  const platform::UdpEndpoint self{platform::kLoopbackIp, socket->Port()};
  const auto deadline = kormsim::Clock::now() + std::chrono::milliseconds(ms);
  while (kormsim::Clock::now() < deadline) {
    socket->Send(self, "x");
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // Read before the receive: a datagram dated by its read is never
    // earlier, however long the thread waits in between.
    const kormsim::Clock::time_point before = kormsim::Clock::now();
    const std::optional<platform::Datagram> got = socket->Receive(16);
    // A stamp taken on arrival is about 20 ms before `before`; a stamp taken on read is never
    // before it, so the 5 ms margin tells the two apart.
    if (got && got->arrived + std::chrono::milliseconds(5) <= before) return true;
  }
  return false;
}

namespace {

// The error detail is dropped; a failed bind is just nullopt.
std::optional<platform::UdpSocket> BindLoopback(uint32_t ip, uint16_t port) {
  platform::UdpSocketError error;
  return platform::UdpSocket::Bind({ip, port}, error);
}

}  // namespace

// An address that does not parse is passed on as 0.
UdpPeer::UdpPeer(const std::string& address, uint16_t port)
    : socket_(BindLoopback(platform::ParseIpv4(address).value_or(0), port)) {}

// Does nothing when the socket could not be bound.
void UdpPeer::SendTo(uint16_t serverPort, const std::string& data) const {
  if (socket_) socket_->Send({platform::kLoopbackIp, serverPort}, data);
}

std::optional<std::string> UdpPeer::Receive(int ms) const {
  if (!socket_) return std::nullopt;
  // Takes at most 2048 bytes of one datagram.
  std::optional<platform::Datagram> got = socket_->Receive(2048, ms);
  if (!got) return std::nullopt;
  return std::move(got->data);
}

// Both pipes are O_CLOEXEC, so after execv the child keeps only the copies duplicated onto fds 1
// and 2. If a pipe fails, pid_ and the fds stay -1, and ReadLine and Wait then return nullopt.
// argv is built before fork from strings that outlive execv; the child exits 127 if execv fails.
Bot::Bot(const std::vector<std::string>& args) {
  int out[2], err[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return;
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(out[0]);
    ::close(out[1]);
    return;
  }
  const std::string path = BinDir() + "/kormbot";
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    ::execv(path.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out[1]);
  ::close(err[1]);
  // The parent closes its write ends above, so a read sees end of file once the child exits.
  out_ = out[0];
  err_ = err[0];
}

// Kills and reaps only a child whose status Wait has not already collected.
Bot::~Bot() {
  if (pid_ > 0 && !status_) {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  if (out_ >= 0) ::close(out_);
  if (err_ >= 0) ::close(err_);
}

// Returns a buffered complete line first; otherwise polls for the time left (ms 0 is one check
// without blocking). A poll timeout or end of file returns nullopt, and a partial line stays in
// buffer_ for the next call.
std::optional<std::string> Bot::ReadLine(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (int i = 0; i < 10000; ++i) {
    const std::size_t nl = buffer_.find('\n');
    if (nl != std::string::npos) {
      std::string line = buffer_.substr(0, nl);
      buffer_.erase(0, nl + 1);
      return line;
    }
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (out_ < 0) return std::nullopt;
    pollfd p{out_, POLLIN, 0};
    // Clamped at 0 because a negative poll timeout would block with no limit.
    if (::poll(&p, 1, static_cast<int>(std::max<long long>(left.count(), 0))) <= 0) return std::nullopt;
    char chunk[512];
    const ssize_t n = ::read(out_, chunk, sizeof chunk);
    if (n <= 0) return std::nullopt;
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
  return std::nullopt;
}

// Polls every 10 ms; an exit gives its code, and a signal gives 128 plus its number, e.g. 137 for
// SIGKILL. The status is cached, so later calls return it at once.
std::optional<int> Bot::Wait(int ms) {
  if (status_ || pid_ <= 0) return status_;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  for (int i = 0; i < 100000; ++i) {
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) == pid_) {
      status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
      return status_;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return std::nullopt;
}

// No signal is sent once the child has been reaped, since its pid may then belong to another
// process.
void Bot::Signal(int signal) const {
  if (pid_ > 0 && !status_) ::kill(pid_, signal);
}

// Drains up to 64 chunks of 512 bytes, waiting up to 100 ms for each; the text is not kept, so a
// later call returns only newer output.
std::string Bot::Stderr() {
  std::string text;
  for (int i = 0; i < 64 && err_ >= 0; ++i) {
    pollfd p{err_, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) break;
    char chunk[512];
    const ssize_t n = ::read(err_, chunk, sizeof chunk);
    if (n <= 0) break;
    text.append(chunk, static_cast<std::size_t>(n));
  }
  return text;
}

}  // namespace kormsim_test
