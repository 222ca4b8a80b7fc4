/*
 * Keeps the joined clients in an id-ordered map and does each one's ping bookkeeping: NotePing
 * stamps an outgoing sequence number, NotePong matches the answer and measures the round trip, and
 * TimedOut reports clients whose oldest stamp is past a timeout. Callers pass every time point, so
 * the table never reads a clock.
 */
#include "kormsim/Clients.h"

#include <algorithm>

namespace kormsim {

// A record without a player limit (0) leaves the engine's own limit.
ClientTable::ClientTable(uint32_t limit) : limit_(limit == 0 ? kMaxClients : std::min(limit, kMaxClients)) {}

std::optional<uint32_t> ClientTable::Add(const Endpoint& address, std::string name, int32_t kills, int32_t score,
                                         int32_t lives) {
  if (clients_.size() >= limit_) return std::nullopt;
  // Lowest free id first: with ids 1, 2 and 4 taken, the loop stops at 3.
  uint32_t id = 1;
  while (clients_.count(id) != 0) ++id;  // at most kMaxClients steps
  Client& c = clients_[id];
  c.id = id;
  c.address = address;
  c.name = std::move(name);
  c.kills = kills;
  c.score = score;
  c.lives = lives;
  return id;
}

bool ClientTable::Remove(uint32_t id) { return clients_.erase(id) != 0; }

Client* ClientTable::Find(uint32_t id) {
  const auto it = clients_.find(id);
  // Pointers into the map stay valid until that client is erased.
  return it == clients_.end() ? nullptr : &it->second;
}

Client* ClientTable::FindByAddress(const Endpoint& address) {
  for (auto& [id, c] : clients_) {
    if (c.address == address) return &c;
  }
  return nullptr;
}

uint32_t ClientTable::NotePing(Client& client, Clock::time_point now) {
  const uint32_t seq = client.nextSeq++;
  // When 64 pings are already waiting, the new one still gets a number but is not stored, so the
  // oldest stamp stays and TimedOut keeps measuring from it.
  if (client.unanswered.size() < kMaxUnanswered) client.unanswered.emplace_back(seq, now);
  return seq;
}

bool ClientTable::NotePong(Client& client, uint32_t seq, Clock::time_point now) {
  auto& pending = client.unanswered;
  const auto hit = std::find_if(pending.begin(), pending.end(), [seq](const auto& p) { return p.first == seq; });
  if (hit == pending.end()) return false;
  // Stamps from two clocks (a receive stamp, a send time) may cross by a
  // hair: a round trip is never negative.
  client.pingSeconds = std::max(0.0, std::chrono::duration<double>(now - hit->second).count());
  // A PONG also settles every older PING: answering 7 with 5, 6, 7 and 9 waiting leaves only 9.
  pending.erase(pending.begin(), hit + 1);
  return true;
}

std::vector<uint32_t> ClientTable::TimedOut(Clock::time_point now, Clock::duration timeout) const {
  std::vector<uint32_t> out;
  for (const auto& [id, c] : clients_) {
    if (!c.unanswered.empty() && now - c.unanswered.front().second > timeout) out.push_back(id);
  }
  return out;
}

}  // namespace kormsim
