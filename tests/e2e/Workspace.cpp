#include "tests/e2e/Workspace.h"

#include <stdlib.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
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

std::optional<platform::UdpSocket> BindLoopback(uint16_t port) {
  platform::UdpSocketError error;
  return platform::UdpSocket::Bind({platform::kLoopbackIp, port}, error);
}

}  // namespace

uint16_t FreeUdpPort() {
  const std::optional<platform::UdpSocket> socket = BindLoopback(0);
  return socket ? socket->Port() : 0;
}

PortHolder::PortHolder(uint16_t port) : socket_(BindLoopback(port)) {}

Workspace::Workspace() {
  std::string pattern = (fs::temp_directory_path() / "korm-e2e-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
  root_ = pattern;
  fs::copy(fs::path(SourceDir()) / "demo" / "ServerData", root_ / "ServerData", fs::copy_options::recursive);
}

Workspace::~Workspace() {
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void Workspace::Write(const std::string& relative, const std::string& bytes) const {
  const fs::path path = root_ / relative;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Workspace::Read(const std::string& relative, bool* exists) const {
  std::ifstream in(root_ / relative, std::ios::binary);
  if (exists != nullptr) *exists = static_cast<bool>(in);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Workspace::Remove(const std::string& relative) const {
  std::error_code ec;
  fs::remove_all(root_ / relative, ec);
}

}  // namespace e2e
