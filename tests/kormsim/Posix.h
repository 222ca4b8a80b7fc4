// Test helpers for the network and processes: loopback UDP peers (over the
// platform's socket) and kormbot child processes. Everything stays on
// 127.0.0.0/8 and every wait is bounded.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/UdpSocket.h"

namespace kormsim_test {

// A UDP port on 127.0.0.1 that was free a moment ago.
uint16_t FreeUdpPort();

// Linux turns on receive stamps a moment after the first socket asks for
// them (a deferred switch); until then a datagram is stamped when it is read.
// True once a probe datagram on the host's own kind of socket, read 20 ms
// after it was sent, comes back dated before the read began; false if that
// does not happen within `ms`.
bool WaitForReceiveStamps(int ms);

// A client of a server on 127.0.0.1: a UDP socket bound to `address` (a
// 127.x.y.z text) on `port` (0: a free one). Port() is 0 when that could
// not be bound, and then nothing is sent or received.
class UdpPeer {
 public:
  explicit UdpPeer(const std::string& address = "127.0.0.1", uint16_t port = 0);

  uint16_t Port() const { return socket_ ? socket_->Port() : 0; }
  void SendTo(uint16_t serverPort, const std::string& data) const;  // to 127.0.0.1
  // The next datagram within `ms`, or nullopt.
  std::optional<std::string> Receive(int ms) const;

 private:
  std::optional<platform::UdpSocket> socket_;
};

// A kormbot process with its stdout on a pipe; killed if still running when
// the object goes.
class Bot {
 public:
  explicit Bot(const std::vector<std::string>& args);
  ~Bot();
  Bot(const Bot&) = delete;
  Bot& operator=(const Bot&) = delete;

  // The next stdout line within `ms`, without its line feed.
  std::optional<std::string> ReadLine(int ms);
  // The exit status within `ms`; nullopt while it still runs.
  std::optional<int> Wait(int ms);
  void Signal(int signal) const;
  std::string Stderr();  // what it wrote to stderr so far

 private:
  pid_t pid_ = -1;
  int out_ = -1, err_ = -1;
  std::string buffer_;
  std::optional<int> status_;
};

}  // namespace kormsim_test
