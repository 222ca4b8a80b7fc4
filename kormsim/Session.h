// A hosted session: the UDP socket on 127.0.0.1, the joined clients and the
// periodic work of a frame (datagrams, pings, player records, time-outs).
// Everything it reports goes into the Outbox it was given, which must outlive
// it. Runs only inside the host's engine calls, one at a time.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kormsim/Clients.h"
#include "kormsim/Outbox.h"
#include "platform/os/UdpSocket.h"

namespace kormsim {

class Session {
 public:
  static constexpr std::size_t kMaxDatagramsPerFrame = 256;
  static constexpr auto kPingEvery = std::chrono::seconds(1);
  static constexpr auto kInfoEvery = std::chrono::seconds(2);

  Session(platform::UdpSocket socket, std::string serverName, uint32_t playerLimit, double clientTimeoutSeconds,
          Outbox& out);

  // One frame's network work at `now`; `currentMap` answers browser queries.
  void Poll(Clock::time_point now, const std::string& currentMap);

  // Sends the client a KICK and reports it removed; false for an unknown id.
  bool Drop(uint32_t id, std::string_view reason);
  // Reports the client banned (BanPlayers), then drops it.
  bool Ban(uint32_t id);
  // Sends the text to every client.
  void Say(std::string_view text);

  const ClientTable& Clients() const { return clients_; }
  std::optional<double> PingSeconds(uint32_t id);
  uint16_t Port() const { return socket_.Port(); }

 private:
  void Handle(const platform::Datagram& d, const std::string& currentMap);
  void Join(const Endpoint& from, std::string name, int32_t kills, int32_t score, int32_t lives);
  void Remove(uint32_t id);
  void SendPlayerInfo();

  platform::UdpSocket socket_;
  std::string serverName_;
  ClientTable clients_;
  Clock::duration clientTimeout_;
  Outbox& out_;
  Clock::time_point nextPing_{};
  Clock::time_point nextInfo_{};
};

}  // namespace kormsim
