// The player list's Name cell: the name first, its address after it, so
// that a front end cutting a narrow cell at its right end keeps the name.

#include <gtest/gtest.h>

#include "ui/PlayerNameCell.h"

namespace ui_test {

namespace {

TEST(PlayerNameCell, TheNameComesFirstAndTheAddressAfterIt) {
  struct Case {
    const char* name;
    const char* address;
    const char* cell;
  } cases[] = {
      {"Ripper", "127.0.0.3", "Ripper - [127.0.0.3]"},
      {"Abcdefghijklmnopqrstuvwxyz123", "255.255.255.255", "Abcdefghijklmnopqrstuvwxyz123 - [255.255.255.255]"},
      // A name may hold brackets and dashes of its own; it is taken as it is.
      {"[x] - y", "10.0.0.1", "[x] - y - [10.0.0.1]"},
      {"", "10.0.0.1", " - [10.0.0.1]"},
  };
  for (const auto& c : cases) EXPECT_EQ(ui::PlayerNameCell(c.name, c.address), c.cell) << c.name;
}

}  // namespace

}  // namespace ui_test
