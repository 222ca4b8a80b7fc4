/*
 * Service installation and control exist only on Windows, so on POSIX each of those calls fails
 * with one fixed message. Only CurrentFolder does real work.
 */
#include "platform/os/Service.h"

#include <errno.h>
#include <unistd.h>

#include <vector>

namespace platform {

namespace {

const char* const kWindowsOnly = "services are the Windows program's; on Linux a systemd unit runs kormserv";

}  // namespace

std::string CurrentFolder() {
  std::vector<char> buffer(256);
  // getcwd fails with ERANGE while the buffer is too small, so the buffer doubles from 256 bytes
  // up to 1 MiB before the name is given up as empty.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE || buffer.size() >= (1u << 20)) return {};
    buffer.resize(buffer.size() * 2);
  }
  return buffer.data();
}

bool InstallService(const ServiceDefinition&, std::string& error) {
  error = kWindowsOnly;
  return false;
}

bool UninstallService(const std::string&, int, std::string& error) {
  error = kWindowsOnly;
  return false;
}

int RunAsService(const std::string&, const std::string&, const std::string&, const std::function<int(ServiceStatus&)>&,
                 std::string& error) {
  error = kWindowsOnly;
  return -1;
}

}  // namespace platform
