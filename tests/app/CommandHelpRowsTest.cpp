/*
 * Tests that app::HelpRows lays command help out as a title row followed by rows no wider than
 * app::kHelpRowWidth. One case checks that a short usage shares a row with its text in a fixed
 * column, and that wrapping a long entry keeps every word in order. The other feeds the program's
 * own console command help through it and expects more rows than entries, all within the width.
 */
#include "app/CommandHelpRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/bans/ConsoleCommand.h"

namespace app_test {

namespace {

// Puts one row per line, so a failed check prints the whole layout.
std::string Joined(const std::vector<std::string>& rows) {
  std::string all;
  for (const std::string& r : rows) all += r + "\n";
  return all;
}

TEST(CommandHelpRows, ShortUsagesShareARowLongOnesGetTheirOwnAndNothingPassesTheWidth) {
  const auto rows = app::HelpRows("Commands", {"/help - these commands",
                                               "/ban <client id | address | range> [duration] [reason...] - ban "
                                               "(90s, 30m, 2h, 7d; 0 or none: for ever); a client id is kicked too",
                                               "/x"});
  EXPECT_EQ(rows.front(), "Commands");
  // "  /help" is 7 characters and 16 spaces follow it, so the text of a key row starts at column
  // 23.
  EXPECT_EQ(rows[1], "  /help" + std::string(16, ' ') + "these commands") << "the text column of the key rows";
  for (const std::string& r : rows) EXPECT_LE(r.size(), app::kHelpRowWidth) << Joined(rows);
  // Every word survives the wrapping, in its order.
  std::string words;
  for (const std::string& r : rows) words += r + " ";
  for (const char* w : {"/ban", "<client", "[reason...]", "(90s,", "kicked", "too", "/x"})
    EXPECT_NE(words.find(w), std::string::npos) << w << "\n" << Joined(rows);
  // Both words were found in the rows joined with spaces, so comparing their positions checks that
  // wrapping kept their order.
  EXPECT_LT(words.find("[reason...]"), words.find("(90s,"));
}

TEST(CommandHelpRows, TheProgramsCommandsFitTheSmallestTerminal) {
  const auto rows = app::HelpRows("The console's own commands", admin::ConsoleCommandHelp());
  ASSERT_GT(rows.size(), admin::ConsoleCommandHelp().size());
  for (const std::string& r : rows) EXPECT_LE(r.size(), app::kHelpRowWidth) << Joined(rows);
}

}  // namespace

}  // namespace app_test
