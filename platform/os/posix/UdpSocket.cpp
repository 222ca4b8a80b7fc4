#include "platform/os/UdpSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

sockaddr_in SocketAddress(const UdpEndpoint& endpoint) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(endpoint.port);
  addr.sin_addr.s_addr = htonl(endpoint.ip);
  return addr;
}

// The kernel's receive stamp (wall clock) as a steady-clock time; the read
// time when there is none. Never later than now.
Clock::time_point ArrivalTime(msghdr& message) {
  Clock::time_point now = Clock::now();
#ifdef SO_TIMESTAMPNS
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SO_TIMESTAMPNS) continue;
    timespec stamp{};
    std::memcpy(&stamp, CMSG_DATA(c), sizeof stamp);
    // The two clocks are read as one moment: a thread put aside between the
    // reads would date the arrival early. Read again if that happened.
    timespec wall{};
    for (int attempt = 0; attempt < 3; ++attempt) {
      ::clock_gettime(CLOCK_REALTIME, &wall);
      const Clock::time_point after = Clock::now();
      const bool together = after - now < std::chrono::milliseconds(1);
      now = after;
      if (together) break;
    }
    const auto age =
        std::chrono::seconds(wall.tv_sec - stamp.tv_sec) + std::chrono::nanoseconds(wall.tv_nsec - stamp.tv_nsec);
    if (age.count() < 0) return now;  // the wall clock was set back meanwhile
    return now - std::chrono::duration_cast<Clock::duration>(age);
  }
#else
  (void)message;  // no receive stamps on this system: the read time stands in
#endif
  return now;
}

}  // namespace

std::string UdpSocketError::Text() const { return step + ": " + reason; }

std::optional<UdpSocket> UdpSocket::Bind(const UdpEndpoint& local, UdpSocketError& error) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    error = {"cannot create a UDP socket", std::strerror(errno), false};
    return std::nullopt;
  }
  sockaddr_in addr = SocketAddress(local);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
    error = {"cannot bind " + local.Text(), std::strerror(errno), errno == EADDRINUSE};
    ::close(fd);
    return std::nullopt;
  }
  // The kernel stamps each datagram as it arrives; without the stamp a
  // datagram would count as arriving when its reader gets round to it.
#ifdef SO_TIMESTAMPNS
  const int on = 1;
  (void)::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
#endif
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  return UdpSocket(fd, ntohs(addr.sin_port));
}

UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(other.fd_), port_(other.port_) { other.fd_ = kNone; }

UdpSocket::~UdpSocket() {
  if (fd_ != kNone) ::close(fd_);
}

void UdpSocket::Send(const UdpEndpoint& to, std::string_view data) const {
  const sockaddr_in addr = SocketAddress(to);
  ::sendto(fd_, data.data(), data.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
}

bool UdpSocket::WaitReadable(int waitMs) const {
  pollfd p{fd_, POLLIN, 0};
  return ::poll(&p, 1, waitMs) > 0;
}

std::optional<Datagram> UdpSocket::Receive(std::size_t maxSize, int waitMs) const {
  if (waitMs > 0 && !WaitReadable(waitMs)) return std::nullopt;
  std::string buffer(maxSize, '\0');
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec)) + 64];
  // A few retries for EINTR; any other error means nothing to read now.
  for (int attempt = 0; attempt < 4; ++attempt) {
    sockaddr_in from{};
    iovec part{buffer.data(), buffer.size()};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    const ssize_t n = ::recvmsg(fd_, &message, 0);
    if (n >= 0) {
      if (from.sin_family != AF_INET) return Datagram{};
      // A datagram longer than the buffer comes cut (MSG_TRUNC).
      buffer.resize(static_cast<std::size_t>(n));
      return Datagram{{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)}, std::move(buffer), ArrivalTime(message)};
    }
    if (errno != EINTR) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace platform
