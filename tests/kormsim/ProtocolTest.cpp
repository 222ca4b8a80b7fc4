// The datagram parsers shared by the engine and kormbot.
#include <gtest/gtest.h>

#include "kormsim/Protocol.h"

namespace kormsim_test {

namespace {

using kormproto::ClientVerb;
using kormproto::ParseClientDatagram;
using kormproto::ParseServerDatagram;
using kormproto::ServerVerb;

// Each Format call's output must parse back to the same fields, except that a tab in INFO's map
// and name comes back as '?' and SAY's text stops at its first line feed.
TEST(ProtocolTest, FormattedDatagramsParseBack) {
  const auto join = ParseClientDatagram(kormproto::FormatJoin(-3, 2000000000, 7, "Big Bad Wolf"));
  ASSERT_TRUE(join);
  EXPECT_EQ(join->verb, ClientVerb::kJoin);
  EXPECT_EQ(join->kills, -3);
  EXPECT_EQ(join->score, 2000000000);
  EXPECT_EQ(join->lives, 7);
  EXPECT_EQ(join->name, "Big Bad Wolf");

  const auto stat = ParseClientDatagram(kormproto::FormatStat(1, 2, 3));
  ASSERT_TRUE(stat);
  EXPECT_EQ(stat->verb, ClientVerb::kStat);
  EXPECT_EQ(stat->lives, 3);
  // The largest 32-bit sequence number survives the round trip.
  EXPECT_EQ(ParseClientDatagram(kormproto::FormatPong(4294967295u))->seq, 4294967295u);

  const auto info = ParseServerDatagram(kormproto::FormatInfo(2, 8, "Worlds\\A B\tC", "My\tServer"));
  ASSERT_TRUE(info);
  EXPECT_EQ(info->text, "Worlds\\A B?C");
  EXPECT_EQ(info->name, "My?Server");
  EXPECT_EQ(ParseServerDatagram(kormproto::FormatSay("hi\nthere"))->text, "hi");
}

TEST(ProtocolTest, MalformedDatagramsDoNotParse) {
  // Too few or too many fields, a non-numeric or out-of-range number, a lower-case verb, a
  // 513-byte datagram and hex digits are all refused.
  const std::string client[] = {
      "",        "JOIN 1 2",     "JOIN 1 2 x name", "JOIN 1 2 3000000000 n", "PONG",          "PONG 1 2", "PONG -1",
      "LEAVE x", "STAT 1 2 3 4", "join 1 2 3 n",    std::string(513, 'Q'),   "JOIN 0x1 2 3 n"};
  for (const auto& d : client) EXPECT_FALSE(ParseClientDatagram(d)) << d;
  // Server verbs are refused with missing, extra or non-numeric fields, and INFO without its tab.
  const std::string server[] = {"",        "ACCEPT", "ACCEPT x", "PING -2", "INFO 1 2 no-tab", "INFO a 2 m\tn",
                                "KICK me", "FULL 1"};
  for (const auto& d : server) EXPECT_FALSE(ParseServerDatagram(d)) << d;
}

// A name reaches the host byte for byte, as a real client's may: only a line
// feed or NUL ends it, and it is bounded.
TEST(ProtocolTest, JoinNamesKeepTheirBytesAndAreBounded) {
  // Names are cut to 29 bytes.
  EXPECT_EQ(ParseClientDatagram("JOIN 0 0 0 " + std::string(50, 'n'))->name, std::string(29, 'n'));
  EXPECT_EQ(ParseClientDatagram(std::string("JOIN 0 0 0 a\x01"
                                            "b\rc\x1b[1m\x7f\xe9\nrest"))
                ->name,
            "a\x01"
            "b\rc\x1b[1m\x7f\xe9");
  // The explicit length keeps the NUL inside the string, so the parser sees it and stops the name
  // there.
  EXPECT_EQ(ParseClientDatagram(std::string("JOIN 0 0 0 ab\0cd", 16))->name, "ab");
  EXPECT_EQ(ParseClientDatagram("JOIN 0 0 0 ")->name, "");
  const std::string sent =
      "\x1b]0;x\x07"
      "Eve\r\t";
  EXPECT_EQ(ParseClientDatagram(kormproto::FormatJoin(1, 2, 3, sent))->name, sent);
}

}  // namespace

}  // namespace kormsim_test
