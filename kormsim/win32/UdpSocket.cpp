#include "kormsim/UdpSocket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <mutex>

#include "kormsim/Protocol.h"

namespace kormsim {

namespace {

std::string SocketError(const std::string& what) { return what + " (Winsock error " + std::to_string(WSAGetLastError()) + ")"; }

// Winsock is started once for the life of the process: the library may be
// loaded and unloaded, but WSAStartup's count only has to stay positive.
bool StartWinsock(std::string& error) {
  static std::once_flag once;
  static int result = 0;
  std::call_once(once, [] {
    WSADATA data{};
    result = WSAStartup(MAKEWORD(2, 2), &data);
  });
  if (result != 0) error = "kormsim: Winsock cannot start (error " + std::to_string(result) + ")";
  return result == 0;
}

}  // namespace

std::optional<UdpSocket> UdpSocket::Bind(uint16_t port, std::string& error) {
  if (!StartWinsock(error)) return std::nullopt;
  const SOCKET fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (fd == INVALID_SOCKET) {
    error = SocketError("kormsim: cannot create a UDP socket");
    return std::nullopt;
  }
  u_long nonBlocking = 1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::ioctlsocket(fd, FIONBIO, &nonBlocking) != 0 ||
      ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    error = WSAGetLastError() == WSAEADDRINUSE
                ? "UDP port " + std::to_string(port) + " on 127.0.0.1 is already in use"
                : SocketError("kormsim: cannot bind 127.0.0.1:" + std::to_string(port));
    ::closesocket(fd);
    return std::nullopt;
  }
  int len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return UdpSocket(static_cast<Native>(fd), ntohs(addr.sin_port));
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_), port_(other.port_) { other.fd_ = kNone; }

UdpSocket::~UdpSocket() {
  if (fd_ != kNone) ::closesocket(static_cast<SOCKET>(fd_));
}

void UdpSocket::Send(const Endpoint& to, std::string_view data) const {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(to.port);
  addr.sin_addr.s_addr = htonl(to.ip);
  ::sendto(static_cast<SOCKET>(fd_), data.data(), static_cast<int>(data.size()), 0,
           reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
}

std::optional<Datagram> UdpSocket::Receive() const {
  char buffer[kormproto::kMaxDatagram + 1];
  // A datagram from a peer whose port was closed reports WSAECONNRESET on
  // the next receive; skip such reports and look again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    sockaddr_in from{};
    int len = sizeof from;
    const int n = ::recvfrom(static_cast<SOCKET>(fd_), buffer, sizeof buffer, 0,
                             reinterpret_cast<sockaddr*>(&from), &len);
    if (n >= 0) {
      if (from.sin_family != AF_INET) return Datagram{};
      // Winsock gives no receive stamp for UDP: the read time stands in.
      return Datagram{{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)},
                      std::string(buffer, static_cast<std::size_t>(n)), Clock::now()};
    }
    const int code = WSAGetLastError();
    if (code != WSAECONNRESET && code != WSAEMSGSIZE) return std::nullopt;
    if (code == WSAEMSGSIZE) {
      // Cut to the buffer: the parser refuses it as over-long.
      return Datagram{{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)}, std::string(buffer, sizeof buffer),
                      Clock::now()};
    }
  }
  return std::nullopt;
}

}  // namespace kormsim
