#include "platform/os/UdpSocket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <mutex>
#include <utility>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

std::string LastSocketError() { return "Winsock error " + std::to_string(WSAGetLastError()); }

sockaddr_in SocketAddress(const UdpEndpoint& endpoint) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(endpoint.port);
  addr.sin_addr.s_addr = htonl(endpoint.ip);
  return addr;
}

// Winsock is started once for the life of the process: a library using
// sockets may be loaded and unloaded, but WSAStartup's count only has to
// stay positive.
bool StartWinsock(UdpSocketError& error) {
  static std::once_flag once;
  static int result = 0;
  std::call_once(once, [] {
    WSADATA data{};
    result = WSAStartup(MAKEWORD(2, 2), &data);
  });
  if (result != 0) error = {"Winsock cannot start", "error " + std::to_string(result), false};
  return result == 0;
}

}  // namespace

std::string UdpSocketError::Text() const { return step + " (" + reason + ")"; }

std::optional<UdpSocket> UdpSocket::Bind(const UdpEndpoint& local, UdpSocketError& error) {
  if (!StartWinsock(error)) return std::nullopt;
  const SOCKET fd = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
  if (fd == INVALID_SOCKET) {
    error = {"cannot create a UDP socket", LastSocketError(), false};
    return std::nullopt;
  }
  u_long nonBlocking = 1;
  sockaddr_in addr = SocketAddress(local);
  if (::ioctlsocket(fd, FIONBIO, &nonBlocking) != 0 ||
      ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    const int code = WSAGetLastError();
    error = {"cannot bind " + local.Text(), "Winsock error " + std::to_string(code), code == WSAEADDRINUSE};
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

void UdpSocket::Send(const UdpEndpoint& to, std::string_view data) const {
  const sockaddr_in addr = SocketAddress(to);
  ::sendto(static_cast<SOCKET>(fd_), data.data(), static_cast<int>(data.size()), 0,
           reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
}

bool UdpSocket::WaitReadable(int waitMs) const {
  fd_set readable;
  FD_ZERO(&readable);
  FD_SET(static_cast<SOCKET>(fd_), &readable);
  timeval timeout{waitMs / 1000, (waitMs % 1000) * 1000};
  return ::select(0, &readable, nullptr, nullptr, &timeout) > 0;
}

std::optional<Datagram> UdpSocket::Receive(std::size_t maxSize, int waitMs) const {
  if (waitMs > 0 && !WaitReadable(waitMs)) return std::nullopt;
  std::string buffer(maxSize, '\0');
  // A datagram from a peer whose port was closed reports WSAECONNRESET on
  // the next receive; skip such reports and look again.
  for (int attempt = 0; attempt < 8; ++attempt) {
    sockaddr_in from{};
    int len = sizeof from;
    const int n = ::recvfrom(static_cast<SOCKET>(fd_), buffer.data(), static_cast<int>(buffer.size()), 0,
                             reinterpret_cast<sockaddr*>(&from), &len);
    if (n >= 0) {
      if (from.sin_family != AF_INET) return Datagram{};
      // Winsock gives no receive stamp for UDP: the read time stands in.
      buffer.resize(static_cast<std::size_t>(n));
      return Datagram{{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)}, std::move(buffer), Clock::now()};
    }
    const int code = WSAGetLastError();
    if (code == WSAEMSGSIZE) {  // a longer datagram comes cut to the buffer
      return Datagram{{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)}, std::move(buffer), Clock::now()};
    }
    if (code != WSAECONNRESET) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform
