// A service manager's notify socket for end-to-end tests: a unix datagram
// socket at a fresh path, to be named in a child's NOTIFY_SOCKET. Every
// message received is kept in order with its sender's process id (the
// kernel's credentials) and the moment it was read. Barrier messages
// (systemd-notify waits for one to be read) are answered by closing the
// descriptor they carry.
//
// One thread. The socket file is removed with the object.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace e2e_test {

class NotifyListener {
 public:
  struct Message {
    std::string text;  // as sent, e.g. "READY=1" or "STATUS=..."
    pid_t sender = -1;
    std::chrono::steady_clock::time_point at;
  };

  NotifyListener();
  ~NotifyListener();
  NotifyListener(const NotifyListener&) = delete;
  NotifyListener& operator=(const NotifyListener&) = delete;

  bool Bound() const { return fd_ >= 0; }
  const std::string& Path() const { return path_; }

  // Reads every message waiting, waiting at most `timeoutMs` for the first.
  void Pump(int timeoutMs);
  const std::vector<Message>& Messages() const { return messages_; }
  // The first message at or after `from` that equals `text` (or, with
  // `prefix`, starts with it).
  std::optional<size_t> Find(std::string_view text, size_t from = 0, bool prefix = false) const;
  size_t Count(std::string_view text) const;
  // Every message, one per line, for failure messages.
  std::string Transcript() const;

 private:
  int fd_ = -1;
  std::string path_;
  std::vector<Message> messages_;
};

}  // namespace e2e_test
