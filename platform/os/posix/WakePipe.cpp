/*
 * Wakes a waiting thread by writing one byte to a non-blocking pipe. Wake writes it, Wait polls
 * the read end, and Drain empties the pipe before the next wait. If pipe2 fails, error_ keeps the
 * reason and both ends stay unset, so Wake does nothing and Drain and Wait return false.
 */
#include "platform/os/WakePipe.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <string.h>
#include <unistd.h>

namespace platform {

namespace {

// A negative timeout becomes -1, which makes poll wait forever; a longer one is clamped to the int
// maximum, so 3000000000 ms becomes 2147483647.
int PollTimeout(std::chrono::milliseconds timeout) {
  if (timeout.count() < 0) return -1;
  constexpr long long kMax = 0x7FFFFFFF;
  return static_cast<int>(timeout.count() > kMax ? kMax : timeout.count());
}

}  // namespace

WakePipe::WakePipe() {
  int fds[2];
  if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
    error_ = std::string("cannot create a wake-up pipe: ") + strerror(errno);
    return;
  }
  readFd_ = fds[0];
  writeFd_ = fds[1];
}

WakePipe::~WakePipe() {
  if (readFd_ >= 0) close(readFd_);
  if (writeFd_ >= 0) close(writeFd_);
}

void WakePipe::Wake() {
  if (writeFd_ < 0) return;
  const int savedErrno = errno;  // a signal handler must leave errno as it was
  const char byte = 1;
  // A full pipe (EAGAIN) already holds a pending wake, which is enough.
  while (write(writeFd_, &byte, 1) < 0 && errno == EINTR) {
  }
  errno = savedErrno;
}

bool WakePipe::Drain() {
  if (readFd_ < 0) return false;
  bool any = false;
  char buffer[64];
  // Reads until the empty pipe answers EAGAIN or gives end of file, retrying EINTR, and reports
  // whether any byte came.
  for (;;) {
    const ssize_t n = read(readFd_, buffer, sizeof buffer);
    if (n > 0) {
      any = true;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    return any;
  }
}

bool WakePipe::Wait(std::chrono::milliseconds timeout) const {
  if (readFd_ < 0) return false;
  return !WaitReadable({readFd_}, timeout).empty();
}

std::vector<int> WaitReadable(const std::vector<int>& fds, std::chrono::milliseconds timeout) {
  std::vector<pollfd> polled;
  polled.reserve(fds.size());
  for (int fd : fds) polled.push_back({fd, POLLIN, 0});
  std::vector<int> ready;
  if (poll(polled.data(), polled.size(), PollTimeout(timeout)) <= 0) return ready;
  for (const pollfd& p : polled) {
    // A hang-up or error also counts as ready, so a closed or broken descriptor is reported rather
    // than left out.
    if ((p.revents & (POLLIN | POLLHUP | POLLERR)) != 0) ready.push_back(p.fd);
  }
  return ready;
}

}  // namespace platform
