// The check mode run in process: a fresh working folder made current for the
// test, the program's argument vector, and the captured output.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "app/Modes.h"

namespace configtest {

class CheckMode : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override { std::filesystem::current_path(saved_); }

  void Config(const std::string& relativePath, const std::string& text) { WriteFile(dir_.path() / relativePath, text); }

  int Run(std::vector<std::string> args) {
    args.insert(args.begin(), {"kormserv", "-check"});
    out_.str("");
    err_.str("");
    return RunCheckMode(ParseCommandLine(args), out_, err_);
  }

  std::string ReadBinary(const std::string& name) {
    std::ifstream f(dir_.path() / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
  }

  TempFolder dir_;
  std::filesystem::path saved_;
  std::ostringstream out_, err_;
};

}  // namespace configtest
