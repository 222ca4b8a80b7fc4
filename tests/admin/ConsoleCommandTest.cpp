/*
 * Tests the operator console commands and the text they print. ParseConsoleCommand turns a line
 * into one of several command variants, a CommandUsage refusal, or a shell line when it does not
 * start with a slash. ParseBanDuration and FormatTimeLeft convert between duration text and
 * seconds. FormatBansPage and FormatBansFind turn a parsed BanDocument into numbered lines, using
 * each entry's ban record and the current time to show who banned, when, and how long the ban
 * lasts. The Describe visitor reduces each parse result to text so that one table can check every
 * command.
 */
#include "admin/bans/ConsoleCommand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/bans/BanDuration.h"
#include "admin/bans/BanListText.h"

namespace admin_test {
using namespace admin;
namespace {

constexpr int64_t kNow = 1797501600;  // 2026-12-17T10:00:00Z

// Writes the entry's low address and, for a range, a dash and its high address, the same form the
// commands accept.
std::string BoxText(const BanEntry& b) {
  std::string out;
  for (int i = 0; i < 4; ++i) out += (i ? "." : "") + std::to_string(b.low[i]);
  if (!b.isRange) return out;
  for (int i = 0; i < 4; ++i) out += (i ? "." : "-") + std::to_string(b.high[i]);
  return out;
}

// One text per parse result, so a table can say what each line gives.
struct Describe {
  std::string operator()(const ShellLine&) const { return "shell"; }
  std::string operator()(const BansListCommand& c) const { return "bans page " + std::to_string(c.page); }
  std::string operator()(const BansFindCommand& c) const {
    return "find " + c.address + " " + std::to_string(c.octets[0]) + "," + std::to_string(c.octets[3]);
  }
  // Client bans and address bans share one variant; byClientId says whether clientId or box is
  // meaningful.
  std::string operator()(const BanTargetCommand& c) const {
    std::string out = c.byClientId ? "ban client " + std::to_string(c.clientId) : "ban " + BoxText(c.box);
    out += " for " + std::to_string(c.seconds) + "s [" + c.reason + "]";
    return c.confirmed ? out + " confirmed" : out;
  }
  std::string operator()(const UnbanCommand& c) const {
    // A nonzero index means removal by list position; otherwise the address box is used.
    return c.index ? "unban #" + std::to_string(c.index) : "unban " + BoxText(c.box);
  }
  std::string operator()(const ReloadBansCommand&) const { return "reload"; }
  std::string operator()(const HelpCommand&) const { return "help"; }
  std::string operator()(const CommandUsage& c) const { return "refused: " + c.text; }
};

// Command words fold case and extra spaces between words are tolerated. After the /ban target, a
// word starting with a digit must be a valid duration, and any other word starts the reason. A
// trailing confirm word marks confirmation only when it ends the line. Ranges must run upward, and
// slash notation, 0 and negative ids are refused. Only the opening of each result is compared, so
// a refusal row can check just its distinctive start.
TEST(ConsoleCommand, ReadsEveryCommandAndRefusesMalformedOnes) {
  const struct {
    const char* line;
    const char* result;  // the start of the description
  } cases[] = {
      {"say hello", "shell"},
      {"", "shell"},
      {" /bans", "shell"},
      {"kick 3", "shell"},
      {"/bans", "bans page 1"},
      {"/BANS 3", "bans page 3"},
      {"/bans 0", "refused: \"0\" is no page number; usage: /bans [page] or /bans find <address>"},
      {"/bans two", "refused: \"two\" is no page number"},
      {"/bans 2 3", "refused: /bans takes one page number"},
      {"/bans find 10.0.0.7", "find 10.0.0.7 10,7"},
      {"/bans FIND  10.0.0.7 ", "find 10.0.0.7 10,7"},
      {"/bans find", "refused: /bans find takes one address"},
      {"/bans find 10.0.0.300", "refused: \"10.0.0.300\" is no address a.b.c.d"},
      {"/bans find 10.0.0.1-10.0.0.5", "refused: \"10.0.0.1-10.0.0.5\" is no address"},
      {"/ban 3", "ban client 3 for 0s []"},
      {"/ban 3 30m griefing  a lot", "ban client 3 for 1800s [griefing  a lot]"},
      {"/ban 10.0.0.7 7d", "ban 10.0.0.7 for 604800s []"},
      {"/ban 10.0.0.5-10.0.0.9 0 spam", "ban 10.0.0.5-10.0.0.9 for 0s [spam]"},
      {"/ban 10.0.0.7 wall hack", "ban 10.0.0.7 for 0s [wall hack]"},
      {"/ban 127.0.0.1 confirm", "ban 127.0.0.1 for 0s [] confirmed"},
      {"/ban 127.0.0.0-127.0.0.9 2h testing CONFIRM", "ban 127.0.0.0-127.0.0.9 for 7200s [testing] confirmed"},
      {"/ban 10.0.0.7 confirm it", "ban 10.0.0.7 for 0s [confirm it]"},
      {"/ban", "refused: /ban needs a client id, an address or a range; usage: /ban <client id | address | range>"},
      {"/ban 10.0.0", "refused: \"10.0.0\" is no client id, address a.b.c.d or range a.b.c.d-e.f.g.h"},
      {"/ban 10.0.0.9-10.0.0.5", "refused: \"10.0.0.9-10.0.0.5\" is no client id"},
      {"/ban 10.0.0.0/8", "refused: \"10.0.0.0/8\" is no client id"},
      {"/ban -1", "refused: \"-1\" is no client id"},
      {"/ban 0", "refused: \"0\" is no client id"},
      {"/ban 3 5x", "refused: \"5x\" is no duration"},
      {"/ban 3 0m", "refused: \"0m\" is no duration"},
      {"/ban 3 90 seconds", "refused: \"90\" is no duration"},
      {"/unban 4", "unban #4"},
      {"/unban 10.0.0.7", "unban 10.0.0.7"},
      {"/unban 10.0.0.5-10.0.0.9", "unban 10.0.0.5-10.0.0.9"},
      {"/unban", "refused: /unban takes one index, address or range; usage: /unban <index | address | range>"},
      {"/unban 0", "refused: \"0\" is no index"},
      {"/unban 4 5", "refused: /unban takes one"},
      {"/unban bob", "refused: \"bob\" is no index"},
      {"/reloadbans", "reload"},
      {"/reloadbans now", "refused: \"now\" is not understood; usage: /reloadbans"},
      {"/help", "help"},
      {"/Help", "help"},
      {"/kick 3", "refused: unknown command \"/kick\"; the console's commands are /bans, /bans find, /ban, /unban"},
      {"/", "refused: unknown command \"/\""},
  };
  for (const auto& c : cases) {
    const std::string got = std::visit(Describe{}, ParseConsoleCommand(c.line));
    // Comparing the prefix of got against the whole expected text lets one table mix complete
    // results and refusal openings.
    EXPECT_EQ(got.substr(0, std::string(c.result).size()), c.result) << "line: " << c.line << "\ngot: " << got;
  }
}

// A duration is a positive whole number with s, m, h or d in either case, or the bare 0.
// Fractions, signs, a repeated zero, an unknown unit, a bare number other than 0 and anything past
// 36500 days are refused.
TEST(ConsoleCommand, ReadsDurations) {
  const struct {
    const char* text;
    std::optional<int64_t> seconds;
  } cases[] = {
      {"90s", 90},
      {"30m", 1800},
      {"2h", 7200},
      {"7d", 604800},
      {"2H", 7200},
      {"0", 0},
      {"36500d", kLongestBanSeconds},
      {"36501d", std::nullopt},
      {"0s", std::nullopt},
      {"00", std::nullopt},
      {"1.5h", std::nullopt},
      {"h", std::nullopt},
      {"-5m", std::nullopt},
      {"5", std::nullopt},
      {"", std::nullopt},
      {"99999999999d", std::nullopt},
      {"5w", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseBanDuration(c.text), c.seconds) << c.text;
}

// At most the two largest units are shown, a zero second unit is dropped and negative time clamps
// to 0s. For example 1750 seconds is 29 minutes and 10 seconds, and six days, 23 hours and 59
// seconds shows only 6d 23h. Days are never grouped into a larger unit.
TEST(ConsoleCommand, ShowsTheTimeLeft) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {{-5, "0s"},           {0, "0s"},       {45, "45s"},  {60, "1m"},
               {1750, "29m 10s"},    {7500, "2h 5m"}, {7200, "2h"}, {86400 * 6 + 3600 * 23 + 59, "6d 23h"},
               {86400 * 400, "400d"}};
  for (const auto& c : cases) EXPECT_EQ(FormatTimeLeft(c.seconds), c.text) << c.seconds;
}

// Four entries: one without a record, a range banned for good, a wider range whose record ends
// 1750 seconds after kNow, and a repeat of the first address whose record ended before kNow.
const char kList[] =
    "* Bob - BannedFromTessel'sMod\r\n"
    "10.0.0.7\r\n"
    "* ban: by=console; at=2026-12-17T09:00:00Z; until=never; reason=spam\r\n"
    "10.0.0.5-10.0.0.9\r\n"
    "* ban: by=headless input; at=2026-12-17T09:50:00Z; until=2026-12-17T10:29:10Z; reason=\r\n"
    "10.0.0.0-10.0.0.255\r\n"
    "* ban: by=window; at=2026-12-17T09:00:00Z; until=2026-12-17T09:30:00Z; reason=old\r\n"
    "10.0.0.7\r\n";

// Entries without a record, and an empty reason, show a dash. Ended entries stay in the list and
// are marked as ended rather than hidden.
TEST(BanListText, ShowsEachEntryWithItsRecord) {
  const BanDocument doc = BanDocument::Parse(kList);
  EXPECT_EQ(FormatBansPage(doc, 1, kNow, kBansPageSize),
            (std::vector<std::string>{
                "Bans 1-4 of 4 (page 1 of 1):",
                "#1 10.0.0.7 | reason: - | by: - | at: - | ends: never",
                "#2 10.0.0.5-10.0.0.9 | reason: spam | by: console | at: 2026-12-17T09:00:00Z | ends: never",
                "#3 10.0.0.0-10.0.0.255 | reason: - | by: headless input | at: 2026-12-17T09:50:00Z | ends: in 29m 10s",
                "#4 10.0.0.7 | reason: old | by: window | at: 2026-12-17T09:00:00Z | ends: ended",
            }));
}

// At 20 entries a page, 45 entries make 3 pages: page 2 is a header plus entries 21 to 40, and
// page 3 a header plus 5 entries. A page past the end, or a list with only comments, gives a
// single message.
TEST(BanListText, PagesTwentyEntriesAtATime) {
  std::string bytes;
  for (int i = 1; i <= 45; ++i) bytes += "10.0.1." + std::to_string(i) + "\r\n";
  const BanDocument doc = BanDocument::Parse(bytes);
  const std::vector<std::string> second = FormatBansPage(doc, 2, kNow, kBansPageSize);
  ASSERT_EQ(second.size(), 21u);
  EXPECT_EQ(second.front(), "Bans 21-40 of 45 (page 2 of 3):");
  EXPECT_EQ(second[1].substr(0, 13), "#21 10.0.1.21");
  EXPECT_EQ(second.back().substr(0, 13), "#40 10.0.1.40");
  const std::vector<std::string> last = FormatBansPage(doc, 3, kNow, kBansPageSize);
  ASSERT_EQ(last.size(), 6u);
  EXPECT_EQ(last.front(), "Bans 41-45 of 45 (page 3 of 3):");
  EXPECT_EQ(FormatBansPage(doc, 4, kNow, kBansPageSize),
            std::vector<std::string>{"There is no page 4: the ban list has 3 pages."});
  EXPECT_EQ(FormatBansPage(BanDocument::Parse("* only comments\r\n"), 1, kNow, kBansPageSize),
            std::vector<std::string>{"The ban list is empty."});
}

TEST(BanListText, FindsTheEntriesThatBanAnAddress) {
  const BanDocument doc = BanDocument::Parse(kList);
  const int32_t seven[4] = {10, 0, 0, 7}, eleven[4] = {10, 0, 0, 11}, other[4] = {10, 0, 1, 7};
  const std::vector<std::string> found = FormatBansFind(doc, "10.0.0.7", seven, kNow);
  // At kNow the first address matches the plain entry and both ranges, while its repeat with an
  // ended record is not counted.
  ASSERT_EQ(found.size(), 4u);  // the ended entry #4 does not count
  EXPECT_EQ(found[0], "10.0.0.7 is banned by 3 entries:");
  EXPECT_EQ(found[1].substr(0, 11), "#1 10.0.0.7");
  EXPECT_EQ(found[2].substr(0, 20), "#2 10.0.0.5-10.0.0.9");
  EXPECT_EQ(found[3].substr(0, 22), "#3 10.0.0.0-10.0.0.255");
  // An address inside only the widest range gives a count of one and the singular word entry.
  EXPECT_EQ(FormatBansFind(doc, "10.0.0.11", eleven, kNow)[0], "10.0.0.11 is banned by 1 entry:");
  // That range's record ends exactly 1750 seconds after kNow, and at that second the address is no
  // longer banned.
  EXPECT_EQ(FormatBansFind(doc, "10.0.0.11", eleven, kNow + 1750),
            std::vector<std::string>{"10.0.0.11 is not banned."});
  EXPECT_EQ(FormatBansFind(doc, "10.0.1.7", other, kNow), std::vector<std::string>{"10.0.1.7 is not banned."});
}

}  // namespace
}  // namespace admin_test
