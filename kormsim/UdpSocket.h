// A non-blocking UDP socket bound to a 127.0.0.1 port, owned (closed by the
// destructor). Used by one thread at a time. UdpSocket.cpp is the POSIX
// form, win32/UdpSocket.cpp the Winsock one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kormsim/Clients.h"

namespace kormsim {

struct Datagram {
  Endpoint from;
  std::string data;
  // When it reached the socket: the system's receive stamp where it gives
  // one (POSIX), else when it was read. A round trip measured from it does
  // not include the time the datagram waited for the next frame.
  Clock::time_point arrived{};
};

class UdpSocket {
 public:
  // Binds 127.0.0.1:port (0 = any free port). On failure returns nullopt and
  // puts the reason into `error`.
  static std::optional<UdpSocket> Bind(uint16_t port, std::string& error);

  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&&) = delete;
  UdpSocket(const UdpSocket&) = delete;
  ~UdpSocket();

  uint16_t Port() const { return port_; }
  // Best effort: a datagram that cannot be sent is dropped, as UDP would.
  void Send(const Endpoint& to, std::string_view data) const;
  // The next waiting datagram, or nullopt when none is waiting. Longer
  // datagrams are cut to the protocol's maximum plus one, so parsers refuse them.
  std::optional<Datagram> Receive() const;

 private:
#ifdef _WIN32
  using Native = uintptr_t;  // a SOCKET
  static constexpr Native kNone = ~Native{0};
#else
  using Native = int;
  static constexpr Native kNone = -1;
#endif
  UdpSocket(Native fd, uint16_t port) : fd_(fd), port_(port) {}
  Native fd_ = kNone;
  uint16_t port_ = 0;
};

}  // namespace kormsim
