// The demo folder's configurations must stay loadable: each hosts its own
// game type on its own port, and the broken example fails where it says.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CheckModeFixture.h"

namespace config_test {

namespace {

// The demo folder is found two levels above this source file's folder through __FILE__, so the
// test does not depend on the working directory.
const std::filesystem::path kDemo = std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "demo";

class DemoConfigurations : public config_test::CheckMode {
 protected:
  // Stops the test if the demo tree has no ServerData, then copies the whole tree recursively into
  // the fixture's folder, so each check runs on a copy.
  void SetUp() override {
    ASSERT_TRUE(std::filesystem::is_directory(kDemo / "ServerData")) << kDemo;
    std::filesystem::copy(kDemo, dir_.Path(), std::filesystem::copy_options::recursive);
  }

  int Check(const std::string& config) { return Run({"-config", config}); }
};

TEST_F(DemoConfigurations, EachGameTypeHasAValidConfigurationOnItsOwnPort) {
  const struct {
    const char* config;
    const char* typeLine;
  } demos[] = {
      {"Deathmatch", "gameType: 1 (Deathmatch)\n"},
      {"TeamDeathmatch", "gameType: 2 (Team Deathmatch)\n"},
      {"Hunt", "gameType: 3 (Hunt)\n"},
      {"Survivor", "gameType: 4 (Survivor)\n"},
      {"Overrun", "gameType: 5 (Overrun)\n"},
      {"Evac", "gameType: 6 (Evacuation)\n"},
  };
  // Each demo's port line is collected as text, and six distinct entries mean no two demos share a
  // port.
  std::set<std::string> ports;
  for (const auto& d : demos) {
    SCOPED_TRACE(d.config);
    ASSERT_EQ(Check(d.config), 0) << err_.str();
    const std::string out = out_.str();
    EXPECT_NE(out.find(d.typeLine), std::string::npos) << out;
    const size_t port = out.find("\nport: ");
    ASSERT_NE(port, std::string::npos);
    // The slice runs from the newline before "port: " to the next newline, so the set is keyed on
    // the whole port line.
    ports.insert(out.substr(port, out.find('\n', port + 1) - port));
    // No demo's output may contain "level list: 0".
    EXPECT_EQ(out.find("level list: 0\n"), std::string::npos) << out;
  }
  EXPECT_EQ(ports.size(), 6u);
}

TEST_F(DemoConfigurations, BrokenExampleReportsItsLine) {
  EXPECT_EQ(Check("broken/Broken"), 11);
  EXPECT_NE(err_.str().find("File \"broken/Broken.txt\", line 6 :  "), std::string::npos) << err_.str();
}

}  // namespace

}  // namespace config_test
