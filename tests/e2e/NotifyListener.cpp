/*
 * Binds a unix datagram socket at a per-object temporary path in the constructor, and each Pump
 * drains whatever has arrived into messages_, splitting each datagram at line feeds. Find, Count
 * and Transcript only read that list. A failed setup leaves fd_ at -1, so Bound is false and Pump
 * returns at once. The destructor closes the socket and removes its file only when it was bound.
 */
#include "tests/e2e/NotifyListener.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>
#include <filesystem>

namespace e2e_test {
namespace {

// Shared by every listener in the process, so two listeners made under one pid still get distinct
// paths ending in -0, -1 and so on.
std::atomic<int> counter{0};

}  // namespace

NotifyListener::NotifyListener() {
  path_ = (std::filesystem::temp_directory_path() /
           ("korm-notify-" + std::to_string(getpid()) + "-" + std::to_string(counter++)))
              .string();
  sockaddr_un address{};
  // A path that does not fit sun_path with its terminating NUL leaves the listener unbound rather
  // than truncated.
  if (path_.size() >= sizeof address.sun_path) return;
  ::unlink(path_.c_str());
  // A file left at this path by an earlier run is removed first, since bind cannot take a path
  // that already exists.
  const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return;
  // SO_PASSCRED makes the kernel attach the sender's credentials to each message; Pump reads them
  // as SCM_CREDENTIALS.
  const int on = 1;
  (void)::setsockopt(fd, SOL_SOCKET, SO_PASSCRED, &on, sizeof on);
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path_.c_str(), path_.size() + 1);
  if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return;
  }
  fd_ = fd;
}

NotifyListener::~NotifyListener() {
  if (fd_ >= 0) {
    ::close(fd_);
    ::unlink(path_.c_str());
  }
}

void NotifyListener::Pump(int timeoutMs) {
  if (fd_ < 0) return;
  // The first poll waits timeoutMs and every later one waits 0, so the loop returns as soon as the
  // queue is empty.
  for (int wait = timeoutMs;; wait = 0) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, wait) <= 0) return;
    std::array<char, 4096> data{};
    // Room for one credentials record and up to 16 passed descriptors.
    alignas(cmsghdr) std::array<char, CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(16 * sizeof(int))> control{};
    iovec io{data.data(), data.size()};
    msghdr m{};
    m.msg_iov = &io;
    m.msg_iovlen = 1;
    m.msg_control = control.data();
    m.msg_controllen = control.size();
    const ssize_t n = ::recvmsg(fd_, &m, MSG_DONTWAIT | MSG_CMSG_CLOEXEC);
    if (n < 0) return;
    Message message;
    message.text.assign(data.data(), static_cast<size_t>(n));
    message.at = std::chrono::steady_clock::now();
    for (cmsghdr* c = CMSG_FIRSTHDR(&m); c != nullptr; c = CMSG_NXTHDR(&m, c)) {
      if (c->cmsg_level != SOL_SOCKET) continue;
      if (c->cmsg_type == SCM_CREDENTIALS) {
        ucred cred{};
        std::memcpy(&cred, CMSG_DATA(c), sizeof cred);
        message.sender = cred.pid;
      } else if (c->cmsg_type == SCM_RIGHTS) {
        // A barrier: the sender waits until its descriptor is closed here.
        const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
          int passed = -1;
          std::memcpy(&passed, CMSG_DATA(c) + i * sizeof(int), sizeof passed);
          ::close(passed);
        }
      }
    }
    // sd_notify ends a message with no line feed; several assignments in
    // one message are kept as one entry each.
    size_t start = 0;
    // For example, "READY=1\nSTATUS=up" gives two entries; an empty piece, such as the one after a
    // trailing line feed, is dropped.
    while (start <= message.text.size()) {
      const size_t end = message.text.find('\n', start);
      const std::string part = message.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      if (!part.empty()) messages_.push_back(Message{part, message.sender, message.at});
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }
}

// Returns an index, so a caller can pass that index + 1 as `from` to find the next match.
std::optional<size_t> NotifyListener::Find(std::string_view text, size_t from, bool prefix) const {
  for (size_t i = from; i < messages_.size(); ++i) {
    const std::string& t = messages_[i].text;
    if (prefix ? t.starts_with(text) : t == text) return i;
  }
  return std::nullopt;
}

size_t NotifyListener::Count(std::string_view text) const {
  size_t count = 0;
  for (const Message& m : messages_) count += m.text == text ? 1 : 0;
  return count;
}

std::string NotifyListener::Transcript() const {
  std::string all = "notify messages:\n";
  for (const Message& m : messages_) all += "  [" + std::to_string(m.sender) + "] " + m.text + "\n";
  return all;
}

}  // namespace e2e_test
