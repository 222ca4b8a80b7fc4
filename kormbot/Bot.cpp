/*
 * Runs one bot session over a UDP socket bound to a loopback address on a system-chosen port.
 * ServerLink pairs that socket with the server endpoint and drops datagrams from anyone else, so
 * every loop below sees only server messages. RunBot either queries (once through Ask, or on a
 * fixed schedule) or sends JOIN through Ask until the server accepts or reports itself full, then
 * hands over to Stay. Stay answers pings with delayed pongs, prints say lines, and ends on a kick,
 * on time out or on a stop request. Every loop polls in 20 ms steps and checks g_stopRequested
 * between polls, so a signal is noticed within about one poll.
 */
#include "kormbot/Bot.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>
#include <utility>

#include "kormsim/Protocol.h"
#include "platform/os/UdpSocket.h"

namespace kormbot {

volatile std::sig_atomic_t g_stopRequested = 0;

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kResendEvery = std::chrono::seconds(2);
// Used when no --time is given; one week is also the largest value Options accepts for --time.
constexpr auto kLongestStay = std::chrono::hours(24 * 7);
constexpr int kPollMs = 20;

void Say(const std::string& line) {
  std::fputs((line + "\n").c_str(), stdout);
  std::fflush(stdout);
}

// The bot's socket and its one peer, the server.
class ServerLink {
 public:
  ServerLink(platform::UdpSocket socket, const platform::UdpEndpoint& server)
      : socket_(std::move(socket)), server_(server) {}

  void Send(const std::string& data) const { socket_.Send(server_, data); }
  // Waits up to `ms` for a datagram; one from elsewhere than the server is
  // ignored.
  std::optional<kormproto::ServerMessage> Receive(int ms) const {
    const std::optional<platform::Datagram> d = socket_.Receive(kormproto::kMaxDatagram + 1, ms);
    // A datagram from another sender looks the same to callers as a timeout, so they just poll
    // again.
    if (!d || d->from != server_) return std::nullopt;
    return kormproto::ParseServerDatagram(d->data);
  }

 private:
  platform::UdpSocket socket_;
  platform::UdpEndpoint server_;
};

Clock::duration Seconds(double s) {
  return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
}

// Sends `request` until an answer accepted by `done` arrives (resending every
// two seconds) or the wait runs out. Returns the answer.
template <typename Done>
std::optional<kormproto::ServerMessage> Ask(const ServerLink& socket, const std::string& request, double waitSeconds,
                                            Done done) {
  const Clock::time_point deadline = Clock::now() + Seconds(waitSeconds);
  // Starting at now makes the first send immediate; with a 5 s wait, the request goes out at about
  // 0, 2 and 4 s.
  Clock::time_point nextSend = Clock::now();
  while (Clock::now() < deadline && g_stopRequested == 0) {
    if (Clock::now() >= nextSend) {
      socket.Send(request);
      nextSend = Clock::now() + kResendEvery;
    }
    const auto msg = socket.Receive(kPollMs);
    // Messages that `done` rejects are dropped, so a ping arriving while JOIN is unanswered gets
    // no pong.
    if (msg && done(*msg)) return msg;
  }
  return std::nullopt;
}

bool IsInfo(const kormproto::ServerMessage& m) { return m.verb == kormproto::ServerVerb::kInfo; }

void SayInfo(const kormproto::ServerMessage& info) {
  Say("info players " + std::to_string(info.players) + "/" + std::to_string(info.limit) + " map " + info.text +
      " name " + info.name);
}

int Query(const ServerLink& socket, const Options& o) {
  const auto info = Ask(socket, "QUERY", o.waitSeconds, IsInfo);
  if (!info) return 2;
  SayInfo(*info);
  return 0;
}

// A server browser: one query every `every`, whether or not the last one
// was answered, each answer printed, until the time is up or a signal comes.
int QueryRepeatedly(const ServerLink& socket, const Options& o, Clock::duration every) {
  const Clock::time_point end = Clock::now() + (o.timeSeconds ? Seconds(*o.timeSeconds) : kLongestStay);
  Clock::time_point nextSend = Clock::now();
  while (Clock::now() < end && g_stopRequested == 0) {
    if (Clock::now() >= nextSend) {
      socket.Send("QUERY");
      // Adding to the previous due time keeps sends on a schedule anchored at the start, so a send
      // delayed by a poll does not push back every later one.
      nextSend += every;
    }
    const auto msg = socket.Receive(kPollMs);
    if (msg && IsInfo(*msg)) SayInfo(*msg);
  }
  return 0;
}

int Stay(const ServerLink& socket, const Options& o) {
  const Clock::time_point end = Clock::now() + (o.timeSeconds ? Seconds(*o.timeSeconds) : kLongestStay);
  // The lag is the same for every ping, so due times never decrease and only the front needs
  // checking.
  std::deque<std::pair<Clock::time_point, uint32_t>> pongs;  // due time, seq; in due order
  while (Clock::now() < end && g_stopRequested == 0) {
    const auto msg = socket.Receive(kPollMs);
    const Clock::time_point now = Clock::now();
    if (msg) {
      switch (msg->verb) {
        case kormproto::ServerVerb::kPing:
          // At most 256 pongs wait at once; pings beyond that are not answered.
          if (pongs.size() < 256) pongs.emplace_back(now + std::chrono::milliseconds(o.lagMs), msg->number);
          break;
        case kormproto::ServerVerb::kKick:
          Say("kicked");
          return 3;
        case kormproto::ServerVerb::kSay:
          Say("say " + msg->text);
          break;
        default:
          break;
      }
    }
    // Checked only after each Receive returns, so a pong can go out up to one poll (about 20 ms)
    // after its due time.
    while (!pongs.empty() && pongs.front().first <= now) {
      socket.Send(kormproto::FormatPong(pongs.front().second));
      pongs.pop_front();
    }
  }
  // LEAVE is sent only when time runs out or a stop is requested; after a kick nothing is sent.
  socket.Send("LEAVE");
  return 0;
}

}  // namespace

int RunBot(const Options& o) {
  platform::UdpSocketError error;
  std::optional<platform::UdpSocket> bound = platform::UdpSocket::Bind({o.bindIp, 0}, error);
  if (!bound) {
    std::fprintf(stderr, "kormbot: cannot open a UDP socket: %s\n", error.reason.c_str());
    return 1;
  }
  const ServerLink socket(std::move(*bound), {o.serverIp, o.serverPort});
  if (o.query) {
    return o.queryEverySeconds ? QueryRepeatedly(socket, o, Seconds(*o.queryEverySeconds)) : Query(socket, o);
  }

  const auto answer = Ask(socket, kormproto::FormatJoin(o.kills, o.score, o.lives, o.name), o.waitSeconds,
                          [](const kormproto::ServerMessage& m) {
                            return m.verb == kormproto::ServerVerb::kAccept || m.verb == kormproto::ServerVerb::kFull;
                          });
  // Giving up because of a signal counts as a normal exit (0); a plain timeout is 2.
  if (!answer) return g_stopRequested != 0 ? 0 : 2;
  if (answer->verb == kormproto::ServerVerb::kFull) {
    Say("full");
    return 4;
  }
  Say("accepted " + std::to_string(answer->number));
  return Stay(socket, o);
}

}  // namespace kormbot
