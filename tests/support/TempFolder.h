// The one temporary folder of the tests, for those whose point is the disk
// (the others use platform::MemoryFileSystem): a fresh, empty folder under
// the system's temp folder for the object's lifetime, removed with
// everything in it afterwards, and the DiskFileSystem rooted there, so code
// under test works in it without the working folder being changed.
// Files are written and read as bytes: no line end is translated.
// One test thread uses an object; the folder name is unique per process and
// object, so parallel tests never share a folder.
#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "platform/os/DiskFileSystem.h"

namespace support_test {

class TempFolder {
 public:
  TempFolder() : path_(MakeFolder()), files_(path_.string()) {}
  ~TempFolder() {
    std::error_code ec;
    // A test may have taken the rights away from something inside.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // The full path of `relative` inside the folder (the folder itself for "").
  std::string File(const std::string& relative = "") const {
    return relative.empty() ? path_.string() : (path_ / relative).string();
  }
  // Writes `bytes` exactly as given, making the folders on the way; returns
  // the full path.
  std::string Write(const std::string& relative, std::string_view bytes) const {
    const std::filesystem::path file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
  // The bytes of `relative` inside the folder; "" when it cannot be read.
  std::string Read(const std::string& relative) const { return ReadBytes(path_ / relative); }
  // The bytes of any file; "" when it cannot be read.
  static std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  // The disk with this folder as its root.
  platform::DiskFileSystem& Files() { return files_; }

 private:
  static std::filesystem::path MakeFolder() {
    static std::atomic<unsigned> counter{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    for (;;) {
      std::filesystem::path path = std::filesystem::temp_directory_path() /
                                   ("korm_test_" + std::to_string(stamp) + "_" + std::to_string(counter++));
      if (std::filesystem::create_directory(path)) return path;
    }
  }

  std::filesystem::path path_;
  platform::DiskFileSystem files_;
};

}  // namespace support_test
