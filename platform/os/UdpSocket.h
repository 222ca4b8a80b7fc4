// A non-blocking IPv4 UDP socket bound to one local address and port, owned
// (closed by the destructor) and movable. Used by one thread at a time.
//
// Each datagram read carries when it reached the socket: the system's
// receive stamp where it gives one (Linux: SO_TIMESTAMPNS), else the moment
// it was read. A round trip measured from it does not include the time the
// datagram waited in the socket for its reader.
//
// The portable parts (addresses, their text) are in UdpSocket.cpp; the
// socket itself in posix/ and win32/ (Winsock, started once per process).
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An IPv4 address and port in host byte order.
struct UdpEndpoint {
  uint32_t ip = 0;
  uint16_t port = 0;
  std::string Text() const;  // "a.b.c.d:port"
  bool operator==(const UdpEndpoint&) const = default;
};

inline constexpr uint32_t kLoopbackIp = 0x7F000001u;  // 127.0.0.1

// "a.b.c.d" (four decimal numbers up to 255, without leading zeros or
// anything else around them) in host byte order, or nullopt.
std::optional<uint32_t> ParseIpv4(std::string_view text);
// "a.b.c.d".
std::string Ipv4Text(uint32_t ip);

struct Datagram {
  UdpEndpoint from;
  std::string data;
  std::chrono::steady_clock::time_point arrived{};  // never later than the read
};

// Why a socket could not be opened.
struct UdpSocketError {
  std::string step;    // "cannot create a UDP socket", "cannot bind 127.0.0.1:27888"
  std::string reason;  // the system's own: strerror's text; "Winsock error N"
  bool addressInUse = false;
  // "step: reason" on POSIX, "step (reason)" on Windows.
  std::string Text() const;
};

class UdpSocket {
 public:
  // Binds `local` (port 0: any free port). On failure returns nullopt and
  // fills `error`.
  static std::optional<UdpSocket> Bind(const UdpEndpoint& local, UdpSocketError& error);

  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&&) = delete;
  UdpSocket(const UdpSocket&) = delete;
  ~UdpSocket();

  // The bound port (the one chosen when port 0 was asked for).
  uint16_t Port() const { return port_; }

  // Best effort: a datagram that cannot be sent is dropped, as UDP would.
  void Send(const UdpEndpoint& to, std::string_view data) const;

  // The next waiting datagram, waiting up to `waitMs` for one (0: only what
  // is waiting now), or nullopt. A longer datagram is cut to `maxSize` bytes.
  std::optional<Datagram> Receive(std::size_t maxSize, int waitMs = 0) const;

 private:
#ifdef _WIN32
  using Native = uintptr_t;  // a SOCKET
  static constexpr Native kNone = ~Native{0};
#else
  using Native = int;
  static constexpr Native kNone = -1;
#endif
  UdpSocket(Native fd, uint16_t port) : fd_(fd), port_(port) {}
  bool WaitReadable(int waitMs) const;

  Native fd_ = kNone;
  uint16_t port_ = 0;
};

}  // namespace platform
