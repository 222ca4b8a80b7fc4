// What the program tells a service manager that started it: systemd's
// notify protocol ("READY=1", "STATUS=...", "WATCHDOG=1", "STOPPING=1").
//
// OpenServiceNotifier gives the libsystemd implementation when the program
// was built with libsystemd and NOTIFY_SOCKET names a socket; otherwise one
// that does nothing (a program started by hand, Windows, a build machine
// without libsystemd). The messages are sent from the process itself, so a
// unit's default NotifyAccess=main accepts them. Send failures are ignored:
// the server runs on whether anybody listens or not.
//
// Every member may be called from any thread (each message is one datagram
// on a socket of its own); the object keeps no state after its creation.
#pragma once

#include <chrono>
#include <memory>
#include <string_view>

namespace platform {

class ServiceNotifier {
 public:
  virtual ~ServiceNotifier() = default;

  // True when messages go somewhere.
  virtual bool Active() const = 0;
  virtual void Ready() = 0;
  // One line for `systemctl status`; line breaks are sent as blanks.
  virtual void Status(std::string_view text) = 0;
  virtual void WatchdogPing() = 0;
  virtual void Stopping() = 0;
  // The watchdog timeout the manager expects pings within (WatchdogSec);
  // zero when it set none for this process.
  virtual std::chrono::microseconds WatchdogTimeout() const = 0;
};

class NullServiceNotifier final : public ServiceNotifier {
 public:
  bool Active() const override { return false; }
  void Ready() override {}
  void Status(std::string_view) override {}
  void WatchdogPing() override {}
  void Stopping() override {}
  std::chrono::microseconds WatchdogTimeout() const override { return {}; }
};

std::unique_ptr<ServiceNotifier> OpenServiceNotifier();

}  // namespace platform
