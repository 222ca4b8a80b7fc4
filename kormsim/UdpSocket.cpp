#include "kormsim/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "kormsim/Protocol.h"

namespace kormsim {

std::optional<UdpSocket> UdpSocket::Bind(uint16_t port, std::string& error) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = std::string("kormsim: cannot create a UDP socket: ") + std::strerror(errno);
    return std::nullopt;
  }
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    error = "kormsim: cannot bind 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return UdpSocket(fd, ntohs(addr.sin_port));
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_), port_(other.port_) { other.fd_ = -1; }

UdpSocket::~UdpSocket() {
  if (fd_ >= 0) ::close(fd_);
}

void UdpSocket::Send(const Endpoint& to, std::string_view data) const {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(to.port);
  addr.sin_addr.s_addr = htonl(to.ip);
  ::sendto(fd_, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
}

std::optional<Datagram> UdpSocket::Receive() const {
  char buffer[kormproto::kMaxDatagram + 1];
  // A few retries for EINTR; any other error means nothing to read now.
  for (int attempt = 0; attempt < 4; ++attempt) {
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n =
        ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n >= 0) {
      if (from.sin_family != AF_INET) return Datagram{};
      return Datagram{{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)},
                      std::string(buffer, static_cast<std::size_t>(n))};
    }
    if (errno != EINTR) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace kormsim
