// A fresh temporary folder per test, removed afterwards, with a helper that
// writes a file byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

// Each instance owns one randomly named folder under the system temp directory and removes it with
// everything inside when destroyed; copying is deleted so only one destructor ever removes a given
// folder.
class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    // Two random_device draws go into the name so that tests running side by side are unlikely to
    // share a folder.
    path_ = std::filesystem::temp_directory_path() /
            ("korm_attrib_" + std::to_string(rd()) + "_" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  std::string Write(const std::string& name, std::string_view bytes) const {
    const std::filesystem::path p = path_ / name;
    // Missing parent folders in `name` are created first, so a name such as "a/b.txt" works.
    std::filesystem::create_directories(p.parent_path());
    // Binary mode keeps "\r\n" and every other byte exactly as given.
    std::ofstream out(p, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return p.string();
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};
