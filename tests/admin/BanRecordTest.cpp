/*
 * Checks the one-line ban record written as a comment above a ban-list entry, and the UTC
 * timestamp text it carries. Timestamps must convert both ways exactly, and parsing refuses
 * impossible dates and loose formats. Record lines are formatted, parsed back and compared field
 * by field. Hand-written variants without spaces, with fields left out or with an unknown field
 * are read, while broken lines are refused. The last test ties the record to the loader:
 * ParseBanLine must see the record as a comment, and the formatted line must fit in one read piece
 * of kBanListLinePiece bytes.
 */
#include "admin/bans/BanRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "admin/BanList.h"
#include "admin/bans/UtcStamp.h"

namespace admin_test {
using namespace admin;
namespace {

constexpr int64_t kAt = 1797501600;  // 2026-12-17T10:00:00Z

TEST(UtcStamp, WritesAndReadsUtcMoments) {
  const struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "1970-01-01T00:00:00Z"},   {-1, "1969-12-31T23:59:59Z"},         {951868799, "2000-02-29T23:59:59Z"},
      {kAt, "2026-12-17T10:00:00Z"}, {4107542400, "2100-03-01T00:00:00Z"},
  };
  // Each case is checked in both directions, so formatting and parsing stay exact inverses,
  // including negative seconds before the epoch.
  for (const auto& c : cases) {
    EXPECT_EQ(FormatUtcStamp(c.seconds), c.text);
    EXPECT_EQ(ParseUtcStamp(c.text), c.seconds) << c.text;
  }
  // Refused: a leap day in a non-leap year, including a century year not divisible by 400, day 31
  // in a 30-day month, hour 24, minute 60, a space or lowercase z as separator, a missing zone
  // letter, month 13, a non-digit, and empty text.
  for (const char* bad :
       {"2026-02-29T00:00:00Z", "2100-02-29T00:00:00Z", "2026-04-31T00:00:00Z", "2026-12-17T24:00:00Z",
        "2026-12-17T10:60:00Z", "2026-12-17 10:00:00Z", "2026-12-17T10:00:00z", "2026-12-17T10:00:00",
        "2026-13-01T00:00:00Z", "2026-1a-01T00:00:00Z", ""}) {
    EXPECT_EQ(ParseUtcStamp(bad), std::nullopt) << bad;
  }
}

TEST(BanRecord, WritesTheRecordLine) {
  // until is at plus 1800 seconds, so it prints half an hour after at.
  EXPECT_EQ(FormatBanRecordLine({"console", kAt, kAt + 1800, "griefing"}),
            "* ban: by=console; at=2026-12-17T10:00:00Z; until=2026-12-17T10:30:00Z; reason=griefing");
  // An open-ended ban writes until=never, and an empty reason leaves nothing after reason=.
  EXPECT_EQ(FormatBanRecordLine({"window", kAt, std::nullopt, ""}),
            "* ban: by=window; at=2026-12-17T10:00:00Z; until=never; reason=");
  // Separators are escaped, control bytes cannot end the line.
  EXPECT_EQ(FormatBanRecordLine({"remote 10.0.0.1", kAt, std::nullopt, "a;b=c 100%\r\n* x\x1b"}),
            "* ban: by=remote 10.0.0.1; at=2026-12-17T10:00:00Z; until=never; reason=a%3Bb%3Dc 100%25  * x ");
}

// The values include separators, text that already looks like an escape and a lone percent sign,
// so unescaping must undo escaping exactly.
TEST(BanRecord, ValuesRoundTrip) {
  for (const std::string& value :
       std::vector<std::string>{"griefing", "a;b=c", "%3B literally", "50% off", "J\xf6rg \xe9t\xe9", "", " spaced ",
                                "until=never; reason=fake", std::string(40, ';')}) {
    // "who" is cut at 64 bytes, escapes counted: long values go to the reason only.
    const BanRecord record{value.size() < 20 ? value : "console", kAt, kAt + 90, value};
    // The appended CRLF checks that the parser drops a line end before reading the last field.
    const auto back = ParseBanRecordLine(FormatBanRecordLine(record) + "\r\n");
    ASSERT_TRUE(back.has_value()) << value;
    EXPECT_EQ(*back, record) << value;
  }
}

// Missing by, until or reason read as empty text or no end, and unknown fields are skipped. A line
// without at, with an unreadable at or until, a comment that is no ban record, no space after the
// prefix, or a plain address line is refused.
TEST(BanRecord, ReadsHandWrittenAndRefusesBrokenLines) {
  const struct {
    const char* line;
    std::optional<BanRecord> record;
  } cases[] = {
      {"* ban: by=console; at=2026-12-17T10:00:00Z; until=2026-12-17T10:30:00Z; reason=griefing\r\n",
       BanRecord{"console", kAt, kAt + 1800, "griefing"}},
      {"* ban: by=ops;at=2026-12-17T10:00:00Z;reason=spam\n", BanRecord{"ops", kAt, std::nullopt, "spam"}},
      {"* ban: at=2026-12-17T10:00:00Z; until=never", BanRecord{"", kAt, std::nullopt, ""}},
      {"* ban: by=x; at=2026-12-17T10:00:00Z; note=later field; reason=r\n", BanRecord{"x", kAt, std::nullopt, "r"}},
      {"* ban: by=x; reason=kept %zz and %4\n", std::nullopt},  // no "at"
      {"* ban: by=x; at=yesterday; reason=r\n", std::nullopt},
      {"* ban: by=x; at=2026-12-17T10:00:00Z; until=soon\n", std::nullopt},
      {"* Bob - BannedFromTessel'sMod\r\n", std::nullopt},
      {"*ban: by=x; at=2026-12-17T10:00:00Z\n", std::nullopt},
      {"10.0.0.7\r\n", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseBanRecordLine(c.line), c.record) << c.line;
  }
  // Percent sequences that are no valid escape are kept as written instead of making the line
  // fail.
  EXPECT_EQ(ParseBanRecordLine("* ban: at=2026-12-17T10:00:00Z; reason=kept %zz and %4")->reason, "kept %zz and %4");
}

// The reasons hold address-like text, and one is far longer than a read piece, so the record must
// be cut to fit and ParseBanLine must still read it as a comment rather than as ban entries.
TEST(BanRecord, TheLoaderReadsTheLineAsAComment) {
  // Even a reason that holds addresses, and one far longer than a read piece.
  std::string longReason;
  while (longReason.size() < 2000) longReason += "10.0.0.7 10.0.0.1-10.0.0.9 ";
  for (const std::string& reason : {std::string("10.0.0.7"), longReason}) {
    const std::string line = FormatBanRecordLine({"console 1.2.3.4", kAt, std::nullopt, reason});
    // The added 1 counts the line end the file puts after the record.
    EXPECT_LE(line.size() + 1, kBanListLinePiece);
    EXPECT_EQ(ParseBanLine(line + "\n"), std::nullopt);
    const auto back = ParseBanRecordLine(line);
    ASSERT_TRUE(back.has_value());
    // The kept reason must be a prefix of the given one: the cut only removes bytes from the end.
    EXPECT_EQ(back->reason, reason.substr(0, back->reason.size()));  // cut, never changed
  }
  // A cut never splits an escape: the line still reads back.
  const std::string semis(600, ';');
  // Each semicolon escapes to three bytes, so the cut falls inside a run of escapes; reading back
  // only semicolons shows no half escape was left behind.
  const auto back = ParseBanRecordLine(FormatBanRecordLine({"console", kAt, std::nullopt, semis}));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->reason, std::string(back->reason.size(), ';'));
  // More than 100 kept characters shows the reason was cut, not dropped.
  EXPECT_GT(back->reason.size(), 100u);
}

}  // namespace
}  // namespace admin_test
