/*
 * Checks ShellStream, a reader over a borrowed byte range. It reads integers the way strtol does
 * with base 0, single characters with or without skipping white space, lines up to a limit, and
 * raw bytes. A read that finds no data or no digits sets a failure flag, after which every read
 * fails. A line cut by its limit or by the data's end returns false without setting that flag.
 * Reads stay within the given length, and a null pointer reads as no data.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "admin/ShellStream.h"

namespace admin_test {
using namespace admin;
namespace {

// The stream borrows the bytes: `s` must outlive it.
ShellStream Over(const std::string& s) {
  return ShellStream(reinterpret_cast<const uint8_t*>(s.data()), static_cast<uint32_t>(s.size()));
}
// The deleted rvalue overload stops a temporary string from being passed and freed while the
// stream still points at it.
ShellStream Over(std::string&&) = delete;

struct NumberCase {
  std::string text;
  int32_t value;
  std::string restAfter;  // what a raw read of the remaining bytes gives
};

class ShellNumbers : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ShellNumbers, ReadsValueAndStopsAtTheRightPlace) {
  const NumberCase& c = GetParam();
  ShellStream s = Over(c.text);
  // v starts at a value no case expects, so a read that left it unchanged would show.
  int32_t v = 12345;
  ASSERT_TRUE(s.ReadInt(v)) << c.text;
  EXPECT_EQ(v, c.value) << c.text;
  EXPECT_EQ(s.ReadBytes(100), c.restAfter) << c.text;
}

// A leading 0 means octal, so "08" reads 0 and leaves "8". "0x" with no hex digit after it reads
// the 0 and leaves "xg". Values outside int32 are clamped to INT32_MAX or INT32_MIN. Only 15
// characters are read, so eighteen characters whose first fifteen are zeros give 0 and leave
// "012".
INSTANTIATE_TEST_SUITE_P(
    Cases, ShellNumbers,
    ::testing::Values(NumberCase{"42", 42, ""}, NumberCase{"-17 x", -17, " x"}, NumberCase{"+8", 8, ""},
                      NumberCase{" \t\n\v\f\r7", 7, ""}, NumberCase{"-1\n", -1, "\n"}, NumberCase{"017", 15, ""},
                      NumberCase{"08", 0, "8"}, NumberCase{"0", 0, ""}, NumberCase{"0x1F", 31, ""},
                      NumberCase{"0XfFz", 255, "z"}, NumberCase{"-0x10", -16, ""}, NumberCase{"0xg", 0, "xg"},
                      NumberCase{"12abc", 12, "abc"}, NumberCase{"2147483647", INT32_MAX, ""},
                      NumberCase{"2147483648", INT32_MAX, ""}, NumberCase{"-2147483648", INT32_MIN, ""},
                      NumberCase{"-2147483649", INT32_MIN, ""}, NumberCase{"0x7fffffffff", INT32_MAX, ""},
                      // At most 15 characters form the number; the rest stays.
                      NumberCase{"123456789012345678", INT32_MAX, "678"}, NumberCase{"000000000000000012", 0, "012"},
                      NumberCase{"-00000000000000123", 0, "123"}));

TEST(ShellStream, NoDigitsOrNoDataFailsAndTheFailureSticks) {
  // No digit where the number must start gives false and leaves v unchanged. "+ 5" fails because a
  // digit must follow the sign at once.
  for (const std::string text : {"", "   ", "-", "+ 5", "x1", "\n\n"}) {
    ShellStream s = Over(text);
    int32_t v = 77;
    EXPECT_FALSE(s.ReadInt(v)) << '"' << text << '"';
    EXPECT_EQ(v, 77);
    EXPECT_TRUE(s.Failed());
  }
  const std::string block = "x 5 abc\n";
  ShellStream s = Over(block);
  int32_t v = 0;
  char c = 0;
  std::string line;
  // After the first failure every kind of read fails, even though "5" follows, and ReadBytes
  // returns nothing.
  EXPECT_FALSE(s.ReadInt(v));
  EXPECT_FALSE(s.ReadInt(v));
  EXPECT_FALSE(s.ReadChar(c));
  EXPECT_FALSE(s.ReadRawChar(c));
  EXPECT_FALSE(s.ReadLine(line, 10));
  EXPECT_EQ(s.ReadBytes(10), "");
}

TEST(ShellStream, SingleCharactersSkipWhiteSpaceRawOnesDoNot) {
  // The length is given explicitly so the NUL byte stays in the block.
  const std::string block(" \x01 \x00 a", 6);
  ShellStream s = Over(block);
  char c = 'z';
  // ReadChar skips the blank and returns byte 0x01. ReadRawChar then takes the next blank as it
  // is.
  ASSERT_TRUE(s.ReadChar(c));
  EXPECT_EQ(c, '\x01');
  ASSERT_TRUE(s.ReadRawChar(c));
  EXPECT_EQ(c, ' ');
  ASSERT_TRUE(s.ReadChar(c));  // a NUL byte is a character, not white space
  EXPECT_EQ(c, '\0');
  ASSERT_TRUE(s.ReadChar(c));
  EXPECT_EQ(c, 'a');
  // At the end, ReadChar fails and sets the failure flag.
  EXPECT_FALSE(s.ReadChar(c));
  EXPECT_TRUE(s.Failed());
}

TEST(ShellStream, LinesStopAtLineFeedOrLimitOrEnd) {
  const std::string block = "Hunter\n" + std::string(12, 'n') + "\nend";
  ShellStream s = Over(block);
  std::string line;
  EXPECT_TRUE(s.ReadLine(line, 29));
  EXPECT_EQ(line, "Hunter");
  EXPECT_FALSE(s.ReadLine(line, 10));  // stopped at the limit, rest of line stays
  EXPECT_EQ(line, std::string(10, 'n'));
  EXPECT_FALSE(s.Failed());
  // SkipLine drops the two n's left past the limit and their line feed.
  s.SkipLine();
  EXPECT_FALSE(s.ReadLine(line, 10));  // the data end without a line feed
  EXPECT_EQ(line, "end");
  EXPECT_FALSE(s.Failed());
  EXPECT_FALSE(s.ReadLine(line, 10));
  EXPECT_TRUE(s.Failed());

  const std::string exactBlock = "abc\n";
  ShellStream exact = Over(exactBlock);
  EXPECT_TRUE(exact.ReadLine(line, 3));  // the line feed right at the limit is still consumed
  EXPECT_EQ(line, "abc");
  EXPECT_TRUE(exact.AtEnd());
}

TEST(ShellStream, NeverReadsPastTheGivenLength) {
  const std::string block = "12345";
  // A length of 3 hides "45", so the stream ends after "123".
  ShellStream s(reinterpret_cast<const uint8_t*>(block.data()), 3);
  int32_t v = 0;
  ASSERT_TRUE(s.ReadInt(v));
  EXPECT_EQ(v, 123);
  EXPECT_EQ(s.ReadBytes(10), "");
  // A null pointer with a nonzero length reads as no data.
  ShellStream none(nullptr, 10);
  EXPECT_FALSE(none.ReadInt(v));
}

}  // namespace
}  // namespace admin_test
