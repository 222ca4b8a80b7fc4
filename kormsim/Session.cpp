#include "kormsim/Session.h"

#include <vector>

#include "kormsim/Protocol.h"
#include "kormsim/ShellCodec.h"

namespace kormsim {

Session::Session(platform::UdpSocket socket, std::string serverName, uint32_t playerLimit, double clientTimeoutSeconds,
                 Outbox& out)
    : socket_(std::move(socket)),
      serverName_(std::move(serverName)),
      clients_(playerLimit),
      clientTimeout_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(clientTimeoutSeconds))),
      out_(out) {}

void Session::Poll(Clock::time_point now, const std::string& currentMap) {
  // Read first: answers that waited in the socket while the host was busy
  // must count before any time-out is judged.
  for (std::size_t i = 0; i < kMaxDatagramsPerFrame; ++i) {
    // Longer datagrams are cut to the protocol's maximum plus one, so the
    // parser refuses them.
    const std::optional<platform::Datagram> d = socket_.Receive(kormproto::kMaxDatagram + 1);
    if (!d) break;
    Handle(*d, currentMap);
  }

  for (uint32_t id : clients_.TimedOut(now, clientTimeout_)) {
    out_.Line("Client " + std::to_string(id) + " timed out");
    Drop(id, "timed out");
  }

  if (now >= nextPing_) {
    nextPing_ = now + kPingEvery;
    for (const auto& [id, c] : clients_.All()) {
      Client* client = clients_.Find(id);
      // Stamped as it leaves, not at the frame's start: the round trip is
      // from this send to the reply's arrival.
      socket_.Send(client->address, kormproto::FormatPing(clients_.NotePing(*client, Clock::now())));
    }
  }
  if (now >= nextInfo_) {
    nextInfo_ = now + kInfoEvery;
    if (!clients_.All().empty()) SendPlayerInfo();
  }
}

void Session::Handle(const platform::Datagram& d, const std::string& currentMap) {
  const auto msg = kormproto::ParseClientDatagram(d.data);
  if (!msg) return;
  Client* sender = clients_.FindByAddress(d.from);
  switch (msg->verb) {
    case kormproto::ClientVerb::kJoin:
      if (sender != nullptr) {
        socket_.Send(d.from, kormproto::FormatAccept(sender->id));  // our ACCEPT was lost
      } else {
        Join(d.from, msg->name.empty() ? "Player" : msg->name, msg->kills, msg->score, msg->lives);
      }
      return;
    case kormproto::ClientVerb::kPong:
      // Timed by its arrival, not by the frame that reads it.
      if (sender != nullptr) clients_.NotePong(*sender, msg->seq, d.arrived);
      return;
    case kormproto::ClientVerb::kStat:
      if (sender != nullptr) {
        sender->kills = msg->kills;
        sender->score = msg->score;
        sender->lives = msg->lives;
      }
      return;
    case kormproto::ClientVerb::kLeave:
      if (sender != nullptr) {
        const uint32_t id = sender->id;
        out_.Line("Client " + std::to_string(id) + " left");
        Remove(id);
      }
      return;
    case kormproto::ClientVerb::kQuery:
      if (sender == nullptr) out_.Line("IP: Received query from " + d.from.Text());
      socket_.Send(d.from, kormproto::FormatInfo(static_cast<uint32_t>(clients_.All().size()), clients_.Limit(),
                                                 currentMap, serverName_));
      return;
  }
}

void Session::Join(const Endpoint& from, std::string name, int32_t kills, int32_t score, int32_t lives) {
  const std::string address = from.Text();
  out_.Line("IP: Received connect request - " + address + ", sending response");
  const std::optional<uint32_t> id = clients_.Add(from, std::move(name), kills, score, lives);
  if (!id) {
    out_.Line("Server full, refused " + address);
    socket_.Send(from, "FULL");
    return;
  }
  out_.Line("New client, id " + std::to_string(*id) + " (" + address + ")");
  // The host holds the frame for seconds inside its PlayerAdded handler, so
  // the client hears of its slot before the join is reported.
  socket_.Send(from, kormproto::FormatAccept(*id));
  out_.Shell(EncodePlayerAdded(*id));
  SendPlayerInfo();
  Client* client = clients_.Find(*id);
  socket_.Send(from, kormproto::FormatPing(clients_.NotePing(*client, Clock::now())));
}

void Session::Remove(uint32_t id) {
  if (clients_.Remove(id)) out_.Shell(EncodePlayerRemoved(id));
}

bool Session::Drop(uint32_t id, std::string_view reason) {
  const Client* client = clients_.Find(id);
  if (client == nullptr) return false;
  socket_.Send(client->address, "KICK");
  // Console lines stay printable; only the player records carry the name's
  // own bytes.
  out_.Line("Dropped client " + std::to_string(id) + " (" +
            kormproto::detail::CleanText(client->name, kormproto::kMaxName) + "): " + std::string(reason));
  Remove(id);
  return true;
}

bool Session::Ban(uint32_t id) {
  if (clients_.Find(id) == nullptr) return false;
  const uint32_t ids[] = {id};
  out_.Shell(EncodeBanPlayers(ids));
  return Drop(id, "banned");
}

void Session::Say(std::string_view text) {
  const std::string datagram = kormproto::FormatSay(text);
  for (const auto& [id, c] : clients_.All()) socket_.Send(c.address, datagram);
}

std::optional<double> Session::PingSeconds(uint32_t id) {
  const Client* client = clients_.Find(id);
  if (client == nullptr) return std::nullopt;
  return client->pingSeconds.value_or(0.0);
}

void Session::SendPlayerInfo() {
  std::vector<PlayerRecord> records;
  for (const auto& [id, c] : clients_.All()) {
    records.push_back({id, c.name, c.kills, c.score, c.lives, static_cast<uint8_t>((id - 1) % 4), 0});
  }
  out_.Shell(EncodePlayerInfo(records));
}

}  // namespace kormsim
