// The locale's encoding on POSIX (Windows has its own case in win32/).
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "platform/os/Locale.h"
#include "platform/os/Process.h"
#include "platform/window/Sanitize.h"

namespace platform_test {

namespace {

using platform::TextEncoding;

// Switches LC_CTYPE for one test and back.
class CtypeLocale : public ::testing::Test {
 protected:
  // The name returned by setlocale is copied into a string because a later setlocale call may
  // overwrite it.
  void SetUp() override { saved_ = std::setlocale(LC_CTYPE, nullptr); }
  // Restoring the saved LC_CTYPE keeps the switch from leaking into later tests.
  void TearDown() override { std::setlocale(LC_CTYPE, saved_.c_str()); }
  // Returns false when the named locale is not installed, so callers can try other spellings.
  bool Use(const char* name) { return std::setlocale(LC_CTYPE, name) != nullptr; }

 private:
  std::string saved_;
};

TEST_F(CtypeLocale, EncodingFollowsTheCodeset) {
  ASSERT_TRUE(Use("C"));
  EXPECT_EQ(platform::LocaleEncoding(), TextEncoding::kAscii);
  EXPECT_EQ(window::LocaleCharset(), window::Charset::kAscii);
  // UTF-8 locales go by several names, so three are tried before the test is skipped.
  if (!Use("C.UTF-8") && !Use("C.utf8") && !Use("en_US.UTF-8")) GTEST_SKIP() << "no UTF-8 locale installed";
  EXPECT_EQ(platform::LocaleEncoding(), TextEncoding::kUtf8);
  EXPECT_EQ(window::LocaleCharset(), window::Charset::kUtf8);
}

TEST_F(CtypeLocale, StandardOutputIsUtf8UnlessATerminalShowsIt) {
  ASSERT_TRUE(Use("C"));
  const bool terminal = platform::IsTerminal(stdout);
  // Under "C", a terminal gets ASCII, while output going elsewhere, such as a pipe or file, is
  // taken as UTF-8.
  EXPECT_EQ(platform::StandardOutputEncoding(), terminal ? TextEncoding::kAscii : TextEncoding::kUtf8);
  EXPECT_EQ(window::StandardOutputCharset(), terminal ? window::Charset::kAscii : window::Charset::kUtf8);
}

}  // namespace

}  // namespace platform_test
