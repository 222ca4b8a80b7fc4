/*
 * Builds each end-to-end test's working folder and finds the built programs and the repository.
 * BinDir and SourceDir take a non-empty environment variable first, then fall back on the running
 * executable's path or on this source file's path. Loopback UDP ports come from binding a platform
 * UdpSocket. FreeUdpPort binds port 0 and reports the port that was picked, so the port is only
 * known to have been free at that moment. Workspace writes and reads files as raw bytes under its
 * TempFolder.
 */
#include "tests/e2e/Workspace.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace e2e_test {
namespace fs = std::filesystem;

std::string BinDir() {
  if (const char* dir = std::getenv("KORM_BIN_DIR"); dir != nullptr && *dir != '\0') return dir;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  // When /proc/self/exe cannot be read, the result is the relative "bin". Otherwise, for example,
  // /build/tests/e2e_test gives /build/bin.
  return ec ? std::string("bin") : (self.parent_path().parent_path() / "bin").string();
}

std::string SourceDir() {
  if (const char* dir = std::getenv("KORM_SOURCE_DIR"); dir != nullptr && *dir != '\0') return dir;
  // __FILE__ names tests/e2e/Workspace.cpp, so stepping up three parents reaches the repository
  // root.
  return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

namespace {

std::optional<platform::UdpSocket> BindLoopback(uint16_t port) {
  platform::UdpSocketError error;
  return platform::UdpSocket::Bind({platform::kLoopbackIp, port}, error);
}

}  // namespace

uint16_t FreeUdpPort() {
  const std::optional<platform::UdpSocket> socket = BindLoopback(0);
  // 0 means the bind failed.
  return socket ? socket->Port() : 0;
}

// Held() tells whether the bind succeeded. The port stays taken while the holder lives.
PortHolder::PortHolder(uint16_t port) : socket_(BindLoopback(port)) {}

Workspace::Workspace() {
  fs::copy(fs::path(SourceDir()) / "demo" / "ServerData", Path() / "ServerData", fs::copy_options::recursive);
}

void Workspace::Write(const std::string& relative, const std::string& bytes) const {
  const std::string path = folder_.Write(relative, bytes);
  // The bytes are read back, and anything different on disk throws.
  if (support_test::TempFolder::ReadBytes(path) != bytes) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::filesystem::path& path) { return support_test::TempFolder::ReadBytes(path); }

std::string Workspace::Read(const std::string& relative, bool* exists) const {
  std::ifstream in(Path() / relative, std::ios::binary);
  // `exists` reports only whether the file opened; an empty file still sets it true.
  if (exists != nullptr) *exists = static_cast<bool>(in);
  return in ? ReadFile(Path() / relative) : std::string();
}

void Workspace::Remove(const std::string& relative) const {
  std::error_code ec;
  // The error code is ignored, so removing a missing path does nothing.
  fs::remove_all(Path() / relative, ec);
}

}  // namespace e2e_test
