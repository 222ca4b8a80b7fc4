// The joined clients of a session: ids 1..16 (lowest free first), their
// address, figures and ping bookkeeping. Pure data and time arithmetic; the
// caller passes the time and does the network side.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/UdpSocket.h"

namespace kormsim {

using Clock = std::chrono::steady_clock;

// An IPv4 address and port in host byte order.
using Endpoint = platform::UdpEndpoint;

struct Client {
  uint32_t id = 0;
  Endpoint address;
  std::string name;
  int32_t kills = 0, score = 0, lives = 0;
  std::optional<double> pingSeconds;  // last measured round trip
  uint32_t nextSeq = 1;
  // PINGs not answered yet, oldest first; bounded, the oldest always kept.
  std::deque<std::pair<uint32_t, Clock::time_point>> unanswered;
};

class ClientTable {
 public:
  static constexpr uint32_t kMaxClients = 16;
  static constexpr std::size_t kMaxUnanswered = 64;

  // `limit` 0 or above kMaxClients means kMaxClients.
  explicit ClientTable(uint32_t limit = kMaxClients);

  // nullopt when the table is full.
  std::optional<uint32_t> Add(const Endpoint& address, std::string name, int32_t kills, int32_t score, int32_t lives);
  bool Remove(uint32_t id);
  Client* Find(uint32_t id);
  Client* FindByAddress(const Endpoint& address);
  const std::map<uint32_t, Client>& All() const { return clients_; }
  uint32_t Limit() const { return limit_; }

  // Records a PING sent now and returns its sequence number.
  uint32_t NotePing(Client& client, Clock::time_point now);
  // A PONG: measures the round trip of that PING and forgets it and every
  // older one. False for a sequence number that is not outstanding.
  bool NotePong(Client& client, uint32_t seq, Clock::time_point now);
  // Clients whose oldest unanswered PING is older than `timeout`.
  std::vector<uint32_t> TimedOut(Clock::time_point now, Clock::duration timeout) const;

 private:
  uint32_t limit_;
  std::map<uint32_t, Client> clients_;
};

}  // namespace kormsim
