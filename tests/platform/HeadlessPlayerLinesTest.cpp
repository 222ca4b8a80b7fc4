// Who joined and who left, from the player list's rows: a player is named
// once, when the name has come; a leave names the player as last seen.
#include "platform/frontend/headless/PlayerLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform_test {

namespace {

using window::PlayerLines;
using Rows = std::vector<PlayerLines::Row>;
using Lines = std::vector<std::string>;

// The steps share one tracker and run in order, so each step's expected lines depend on the rows
// left by the steps before it; moving a step changes what counts as a join or a leave.
TEST(PlayerLines, JoinsOnceTheNameIsKnownAndLeavesOfAnnouncedPlayers) {
  // Each step gives the whole current row list and exactly the lines Update must return for it;
  // the last empty step checks that client 5, never named, produces no leave.
  const struct {
    const char* what;
    Rows rows;
    Lines lines;
  } steps[] = {
      {"a row not filled in yet", {{0, ""}}, {}},
      {"the client, its name not come yet", {{3, " - [127.0.0.5]"}}, {}},
      {"the name has come", {{3, "Ripper - [127.0.0.5]"}}, {"joined: Ripper - [127.0.0.5] (id 3)"}},
      {"a refresh changes nothing", {{3, "Ripper - [127.0.0.5]"}}, {}},
      {"two join at once, in row order",
       {{3, "Ripper - [127.0.0.5]"}, {7, "J\xf6rg - [127.0.0.6]"}, {4, "Ash - [127.0.0.7]"}},
       {"joined: J\xf6rg - [127.0.0.6] (id 7)", "joined: Ash - [127.0.0.7] (id 4)"}},
      {"one leaves while one joins: the leave first",
       {{7, "J\xf6rg - [127.0.0.6]"}, {4, "Ash - [127.0.0.7]"}, {9, "Nox - [127.0.0.8]"}},
       {"left: Ripper - [127.0.0.5] (id 3)", "joined: Nox - [127.0.0.8] (id 9)"}},
      {"a rename is no join; the leave names the new name",
       {{7, "J\xf6rg2 - [127.0.0.6]"}, {4, "Ash - [127.0.0.7]"}, {9, "Nox - [127.0.0.8]"}},
       {}},
      {"all leave",
       {},
       {"left: Ash - [127.0.0.7] (id 4)", "left: J\xf6rg2 - [127.0.0.6] (id 7)", "left: Nox - [127.0.0.8] (id 9)"}},
      {"a client that left before its name came is never named", {{5, " - [127.0.0.9]"}}, {}},
      {"", {}, {}},
  };
  // One tracker serves every step and keeps who was announced and under which name.
  PlayerLines players;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // The vectors are compared whole, so the order of the lines matters as well as their text.
    EXPECT_EQ(players.Update(step.rows), step.lines);
  }
}

}  // namespace

}  // namespace platform_test
