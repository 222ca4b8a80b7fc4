#include "tests/e2e/Workspace.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace e2e {
namespace fs = std::filesystem;

std::string BinDir() {
  if (const char* dir = std::getenv("KORM_BIN_DIR"); dir != nullptr && *dir != '\0') return dir;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string("bin") : (self.parent_path().parent_path() / "bin").string();
}

std::string SourceDir() {
  if (const char* dir = std::getenv("KORM_SOURCE_DIR"); dir != nullptr && *dir != '\0') return dir;
  return fs::path(__FILE__).parent_path().parent_path().parent_path().string();
}

namespace {

int BindUdp(uint16_t port, uint16_t* bound) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(port);
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
    ::close(fd);
    return -1;
  }
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  if (bound != nullptr) *bound = ntohs(addr.sin_port);
  return fd;
}

}  // namespace

uint16_t FreeUdpPort() {
  uint16_t port = 0;
  const int fd = BindUdp(0, &port);
  if (fd >= 0) ::close(fd);
  return port;
}

PortHolder::PortHolder(uint16_t port) {
  fd_ = BindUdp(port, nullptr);
  held_ = fd_ >= 0;
}

PortHolder::~PortHolder() {
  if (fd_ >= 0) ::close(fd_);
}

Workspace::Workspace() {
  fs::copy(fs::path(SourceDir()) / "demo" / "ServerData", Path() / "ServerData", fs::copy_options::recursive);
}

void Workspace::Write(const std::string& relative, const std::string& bytes) const {
  const std::string path = folder_.Write(relative, bytes);
  if (testsupport::TempFolder::ReadBytes(path) != bytes) throw std::runtime_error("cannot write " + path);
}

std::string ReadFile(const std::filesystem::path& path) { return testsupport::TempFolder::ReadBytes(path); }

std::string Workspace::Read(const std::string& relative, bool* exists) const {
  std::ifstream in(Path() / relative, std::ios::binary);
  if (exists != nullptr) *exists = static_cast<bool>(in);
  return in ? ReadFile(Path() / relative) : std::string();
}

void Workspace::Remove(const std::string& relative) const {
  std::error_code ec;
  fs::remove_all(Path() / relative, ec);
}

}  // namespace e2e
