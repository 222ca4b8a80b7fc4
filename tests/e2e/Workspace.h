// A fresh working folder for one end-to-end test (the shared temp-folder
// fixture, tests/support/TempFolder.h) holding a copy of the demo
// configurations (ServerData), plus the paths of the built programs and a
// free loopback UDP port. The program under test is started in the folder.
//
// The folder is removed with everything in it when the object goes. Files
// are read and written as bytes: the program's own files keep CR LF on disk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/os/UdpSocket.h"
#include "tests/support/TempFolder.h"

namespace e2e_test {

// Folder of kormserv, server.so and kormbot (KORM_BIN_DIR, else bin/ beside
// the test program's folder).
std::string BinDir();
// The repository (KORM_SOURCE_DIR, else found from this file's path).
std::string SourceDir();

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// A UDP port on 127.0.0.1 that was free a moment ago.
uint16_t FreeUdpPort();

// Holds a UDP port on 127.0.0.1 so that nothing else can bind it.
class PortHolder {
 public:
  explicit PortHolder(uint16_t port);
  bool Held() const { return socket_.has_value(); }

 private:
  std::optional<platform::UdpSocket> socket_;
};

class Workspace {
 public:
  Workspace();  // a new folder under the temp folder with ServerData copied in
  Workspace(const Workspace&) = delete;
  Workspace& operator=(const Workspace&) = delete;

  const std::filesystem::path& Path() const { return folder_.Path(); }
  std::string Dir() const { return folder_.File(); }

  void Write(const std::string& relative, const std::string& bytes) const;
  // The whole file; empty, with `exists` set false, when it cannot be read.
  std::string Read(const std::string& relative, bool* exists = nullptr) const;
  void Remove(const std::string& relative) const;

 private:
  support_test::TempFolder folder_;
};

}  // namespace e2e_test
