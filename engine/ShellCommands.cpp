/*
 * Builds the fixed-size shell command blocks as plain values. Each block starts value-initialized
 * to zeros and takes its code byte at index 0, then a line feed or text, so every byte left
 * unwritten stays zero and any terminator after the text is already there.
 */
#include "engine/ShellCommands.h"

#include <algorithm>
#include <charconv>

namespace engine {

namespace {

uint8_t Byte(ShellCommandCode code) { return static_cast<uint8_t>(code); }

}  // namespace

LoadLevelMessage MakeLoadLevelMessage() {
  LoadLevelMessage block{};
  block[0] = Byte(ShellCommandCode::kLoadLevel);
  block[1] = '\n';
  return block;
}

LevelMessage MakeNextLevelMessage() {
  LevelMessage block{};
  block[0] = Byte(ShellCommandCode::kNextLevel);
  block[1] = '\n';
  return block;
}

LevelMessage MakeSelectLevelMessage(int row) {
  LevelMessage block{};
  block[0] = Byte(ShellCommandCode::kSelectLevel);
  block[1] = '\n';
  // An int has at most 11 characters, far inside the block.
  char digits[16];
  // Example: row 42 gives the characters '4' and '2', count 2, so they land in bytes 2 and 3 and
  // the closing line feed in byte 4; a negative row writes its minus sign as well.
  auto [end, ec] = std::to_chars(digits, digits + sizeof digits, row);
  (void)ec;
  const auto count = static_cast<std::size_t>(end - digits);
  std::copy(digits, end, block.begin() + 2);
  block[2 + count] = '\n';
  return block;
}

ConsoleCommandMessage MakeConsoleCommandMessage(std::string_view text) {
  ConsoleCommandMessage block{};
  block[0] = Byte(ShellCommandCode::kConsoleCommand);
  const auto nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  const std::size_t count = std::min(text.size(), kConsoleCommandMaxText);
  std::copy_n(text.begin(), count, block.begin() + 1);
  // block[1 + count] is already the terminating NUL.
  return block;
}

}  // namespace engine
