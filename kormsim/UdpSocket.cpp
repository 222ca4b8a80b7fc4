#include "kormsim/UdpSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <chrono>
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
    error = errno == EADDRINUSE
                ? "UDP port " + std::to_string(port) + " on 127.0.0.1 is already in use"
                : "kormsim: cannot bind 127.0.0.1:" + std::to_string(port) + ": " + std::strerror(errno);
    ::close(fd);
    return std::nullopt;
  }
  // The kernel stamps each datagram as it arrives; without the stamp a
  // reply would count as arriving when the next frame reads it.
#ifdef SO_TIMESTAMPNS
  const int on = 1;
  (void)::setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &on, sizeof on);
#endif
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

namespace {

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
    const auto age = std::chrono::seconds(wall.tv_sec - stamp.tv_sec) +
                     std::chrono::nanoseconds(wall.tv_nsec - stamp.tv_nsec);
    if (age.count() < 0) return now;  // the wall clock was set back meanwhile
    return now - std::chrono::duration_cast<Clock::duration>(age);
  }
#else
  (void)message;  // no receive stamps on this system: the read time stands in
#endif
  return now;
}

}  // namespace

std::optional<Datagram> UdpSocket::Receive() const {
  char buffer[kormproto::kMaxDatagram + 1];
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec)) + 64];
  // A few retries for EINTR; any other error means nothing to read now.
  for (int attempt = 0; attempt < 4; ++attempt) {
    sockaddr_in from{};
    iovec part{buffer, sizeof buffer};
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
      // A datagram longer than the buffer comes cut (MSG_TRUNC): the parser
      // refuses it as over-long.
      return Datagram{{ntohl(from.sin_addr.s_addr), ntohs(from.sin_port)},
                      std::string(buffer, static_cast<std::size_t>(n)), ArrivalTime(message)};
    }
    if (errno != EINTR) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace kormsim
