/*
 * Checks the zero-padded byte blocks that engine::ShellCommands builds for the engine's shell.
 * Load and next-level blocks hold a code byte and a line feed. Select-level holds code 2 and the
 * row in decimal between line feeds. Console commands hold code 3, the text and a NUL, with the
 * text cut short when it is too long.
 */
#include "engine/ShellCommands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine_test {

namespace {

// The written bytes of a block followed by the position from which every
// byte must be zero.
template <size_t N>
void ExpectBlock(const std::array<uint8_t, N>& block, const std::vector<uint8_t>& head) {
  ASSERT_LE(head.size(), N);
  for (size_t i = 0; i < head.size(); ++i) EXPECT_EQ(block[i], head[i]) << "byte " << i;
  // ASSERT returns at the first nonzero padding byte, so a dirty block reports once rather than
  // once per byte.
  for (size_t i = head.size(); i < N; ++i) ASSERT_EQ(block[i], 0) << "byte " << i;
}

std::vector<uint8_t> Bytes(std::initializer_list<uint8_t> lead, const std::string& text = "",
                           std::initializer_list<uint8_t> tail = {}) {
  std::vector<uint8_t> out(lead);
  out.insert(out.end(), text.begin(), text.end());
  out.insert(out.end(), tail);
  return out;
}

TEST(ShellCommands, LevelMessagesAreCodeAndLineFeedInZeroedBlocks) {
  ExpectBlock(engine::MakeLoadLevelMessage(), {0, 10});
  ExpectBlock(engine::MakeNextLevelMessage(), {1, 10});
  static_assert(engine::kLoadLevelMessageSize == 32 && engine::kLevelMessageSize == 128);
}

TEST(ShellCommands, SelectLevelWritesTheRowInDecimalBetweenLineFeeds) {
  struct Case {
    int row;
    std::string digits;
  } cases[] = {
      {0, "0"}, {7, "7"}, {12, "12"}, {-1, "-1"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    ExpectBlock(engine::MakeSelectLevelMessage(c.row), Bytes({2, 10}, c.digits, {10}));
  }
}

TEST(ShellCommands, ConsoleCommandIsCodeTextAndNul) {
  ExpectBlock(engine::MakeConsoleCommandMessage("say hello"), Bytes({3}, "say hello", {0}));
  ExpectBlock(engine::MakeConsoleCommandMessage(""), {3, 0});
  const std::string longest(119, 'k');
  ExpectBlock(engine::MakeConsoleCommandMessage(longest), Bytes({3}, longest, {0}));
}

// Every length from 254 up comes out as 254 characters between the code byte and the NUL.
TEST(ShellCommands, OverlongCommandIsCutSoTheNulStaysInTheBlock) {
  for (size_t length : {254u, 255u, 256u, 1000u}) {
    SCOPED_TRACE(length);
    const auto block = engine::MakeConsoleCommandMessage(std::string(length, 'a'));
    ExpectBlock(block, Bytes({3}, std::string(254, 'a'), {0}));
  }
}

TEST(ShellCommands, ConsoleCommandStopsAtAnEmbeddedNul) {
  // The explicit length keeps the embedded NUL and the text after it in the string.
  const std::string text("map\0hidden", 10);
  ExpectBlock(engine::MakeConsoleCommandMessage(text), Bytes({3}, "map", {0}));
}

}  // namespace

}  // namespace engine_test
