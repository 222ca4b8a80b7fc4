/*
 * Picks how service state is reported. With libsystemd built in and NOTIFY_SOCKET set, messages go
 * to the service manager through sd_notify; otherwise a notifier that does nothing is returned.
 */
#include "platform/os/ServiceNotifier.h"

#include <cstdlib>
#include <string>

#ifdef KORM_HAVE_LIBSYSTEMD
#include <systemd/sd-daemon.h>
#endif

namespace platform {

#ifdef KORM_HAVE_LIBSYSTEMD
namespace {

class SystemdNotifier final : public ServiceNotifier {
 public:
  SystemdNotifier() {
    uint64_t usec = 0;
    // Asked once: the answer depends only on the environment the manager
    // gave this process. 0 leaves the variables for nobody else to read.
    if (sd_watchdog_enabled(0, &usec) > 0) watchdog_ = std::chrono::microseconds(usec);
  }

  bool Active() const override { return true; }
  void Ready() override { Send("READY=1"); }
  void Status(std::string_view text) override {
    std::string message = "STATUS=";
    // The notify protocol separates assignments by newline, so each line break in the text becomes
    // a space and cannot start a new assignment.
    for (char c : text) message += (c == '\n' || c == '\r') ? ' ' : c;
    Send(message);
  }
  void WatchdogPing() override { Send("WATCHDOG=1"); }
  void Stopping() override { Send("STOPPING=1"); }
  std::chrono::microseconds WatchdogTimeout() const override { return watchdog_; }

 private:
  // The result is discarded, so a message that cannot be delivered is never reported.
  static void Send(const std::string& message) { (void)sd_notify(0, message.c_str()); }

  // Zero when the manager asked for no watchdog pings.
  std::chrono::microseconds watchdog_{0};
};

}  // namespace
#endif

std::unique_ptr<ServiceNotifier> OpenServiceNotifier() {
#ifdef KORM_HAVE_LIBSYSTEMD
  const char* socket = std::getenv("NOTIFY_SOCKET");
  if (socket != nullptr && *socket != '\0') return std::make_unique<SystemdNotifier>();
#endif
  return std::make_unique<NullServiceNotifier>();
}

}  // namespace platform
