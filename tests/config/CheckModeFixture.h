// The check mode run in process on real files: a fresh folder that the run
// takes as its root (no working folder is changed), the program's argument
// vector, and the captured output.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "ConfigTestSupport.h"
#include "app/Modes.h"
#include "tests/support/TempFolder.h"

namespace config_test {

class CheckMode : public ::testing::Test {
 protected:
  void Config(const std::string& relativePath, const std::string& text) { dir_.Write(relativePath, text); }

  // Runs -check with `args` on the fixture's folder, or on `files`.
  int Run(std::vector<std::string> args) { return RunOn(dir_.Files(), std::move(args)); }
  int RunOn(platform::FileSystem& files, std::vector<std::string> args) {
    args.insert(args.begin(), {"kormserv", "-check"});
    out_.str("");
    err_.str("");
    return RunCheckMode(config::ParseCommandLine(args), out_, err_, files);
  }

  std::string ReadBinary(const std::string& name) { return dir_.Read(name); }

  support_test::TempFolder dir_;
  std::ostringstream out_, err_;
};

}  // namespace config_test
