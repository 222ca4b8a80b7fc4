#include "kormbot/Bot.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <optional>
#include <string>

#include "kormsim/Protocol.h"

namespace kormbot {

volatile std::sig_atomic_t g_stopRequested = 0;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kResendEvery = std::chrono::seconds(2);
constexpr auto kLongestStay = std::chrono::hours(24 * 7);
constexpr int kPollMs = 20;

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

class Socket {
 public:
  Socket(uint32_t bindIp, uint32_t serverIp, uint16_t serverPort) {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    server_.sin_family = AF_INET;
    server_.sin_port = htons(serverPort);
    server_.sin_addr.s_addr = htonl(serverIp);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(bindIp);
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~Socket() {
    if (fd_ >= 0) ::close(fd_);
  }
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool Ok() const { return fd_ >= 0; }
  void Send(const std::string& data) const {
    ::sendto(fd_, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&server_),
             sizeof server_);
  }
  // Waits up to `ms` for a datagram from the server; others are ignored.
  std::optional<kormproto::ServerMessage> Receive(int ms) const {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, ms) <= 0) return std::nullopt;
    char buffer[kormproto::kMaxDatagram + 1];
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = ::recvfrom(fd_, buffer, sizeof buffer, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
    if (n < 0 || from.sin_addr.s_addr != server_.sin_addr.s_addr || from.sin_port != server_.sin_port) {
      return std::nullopt;
    }
    return kormproto::ParseServerDatagram(std::string_view(buffer, static_cast<std::size_t>(n)));
  }

 private:
  int fd_ = -1;
  sockaddr_in server_{};
};

Clock::duration Seconds(double s) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Sends `request` until an answer accepted by `done` arrives (resending every
// two seconds) or the wait runs out. Returns the answer.
template <typename Done>
std::optional<kormproto::ServerMessage> Ask(const Socket& socket, const std::string& request, double waitSeconds,
                                            Done done) {
  const Clock::time_point deadline = Clock::now() + Seconds(waitSeconds);
  Clock::time_point nextSend = Clock::now();
  while (Clock::now() < deadline && g_stopRequested == 0) {
    if (Clock::now() >= nextSend) {
      socket.Send(request);
      nextSend = Clock::now() + kResendEvery;
    }
    const auto msg = socket.Receive(kPollMs);
    if (msg && done(*msg)) return msg;
  }
  return std::nullopt;
}

bool IsInfo(const kormproto::ServerMessage& m) { return m.verb == kormproto::ServerVerb::Info; }

void SayInfo(const kormproto::ServerMessage& info) {
  Say("info players " + std::to_string(info.players) + "/" + std::to_string(info.limit) + " map " + info.text +
      " name " + info.name);
}

int Query(const Socket& socket, const Options& o) {
  const auto info = Ask(socket, "QUERY", o.waitSeconds, IsInfo);
  if (!info) return 2;
  SayInfo(*info);
  return 0;
}

// A server browser: one query every `every`, whether or not the last one
// was answered, each answer printed, until the time is up or a signal comes.
int QueryRepeatedly(const Socket& socket, const Options& o, Clock::duration every) {
  const Clock::time_point end = Clock::now() + (o.timeSeconds ? Seconds(*o.timeSeconds) : kLongestStay);
  Clock::time_point nextSend = Clock::now();
  while (Clock::now() < end && g_stopRequested == 0) {
    if (Clock::now() >= nextSend) {
      socket.Send("QUERY");
      nextSend += every;
    }
    const auto msg = socket.Receive(kPollMs);
    if (msg && IsInfo(*msg)) SayInfo(*msg);
  }
  return 0;
}

int Stay(const Socket& socket, const Options& o) {
  const Clock::time_point end = Clock::now() + (o.timeSeconds ? Seconds(*o.timeSeconds) : kLongestStay);
  std::deque<std::pair<Clock::time_point, uint32_t>> pongs;  // due time, seq; in due order
  while (Clock::now() < end && g_stopRequested == 0) {
    const auto msg = socket.Receive(kPollMs);
    const Clock::time_point now = Clock::now();
    if (msg) {
      switch (msg->verb) {
        case kormproto::ServerVerb::Ping:
          if (pongs.size() < 256) pongs.emplace_back(now + std::chrono::milliseconds(o.lagMs), msg->number);
          break;
        case kormproto::ServerVerb::Kick:
          Say("kicked");
          return 3;
        case kormproto::ServerVerb::Say:
          Say("say " + msg->text);
          break;
        default:
          break;
      }
    }
    while (!pongs.empty() && pongs.front().first <= now) {
      socket.Send(kormproto::FormatPong(pongs.front().second));
      pongs.pop_front();
    }
  }
  socket.Send("LEAVE");
  return 0;
}

}  // namespace

int RunBot(const Options& o) {
  const Socket socket(o.bindIp, o.serverIp, o.serverPort);
  if (!socket.Ok()) {
    std::fprintf(stderr, "kormbot: cannot open a UDP socket: %s\n", std::strerror(errno));
    return 1;
  }
  if (o.query) {
    return o.queryEverySeconds ? QueryRepeatedly(socket, o, Seconds(*o.queryEverySeconds)) : Query(socket, o);
  }

  const auto answer = Ask(socket, kormproto::FormatJoin(o.kills, o.score, o.lives, o.name), o.waitSeconds,
                          [](const kormproto::ServerMessage& m) {
                            return m.verb == kormproto::ServerVerb::Accept || m.verb == kormproto::ServerVerb::Full;
                          });
  if (!answer) return g_stopRequested != 0 ? 0 : 2;
  if (answer->verb == kormproto::ServerVerb::Full) {
    Say("full");
    return 4;
  }
  Say("accepted " + std::to_string(answer->number));
  return Stay(socket, o);
}

}  // namespace kormbot
