// The ban list after the console's changes, byte for byte, and what today's
// loader bans from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "admin/BanList.h"
#include "admin/bans/BanDocument.h"
#include "admin/bans/BanIndex.h"
#include "admin/bans/ConsoleCommand.h"

namespace admin_test {
using namespace admin;
namespace {

using support_test::TempFolder;
using namespace std::string_literals;

constexpr int64_t kNow = 1797501600;  // 2026-12-17T10:00:00Z

const std::string kBefore =
    "* Operators: do not remove the office range\r\n"
    "192.168.1.0-192.168.1.255\r\n"
    "\r\n"
    "* Bob - BannedFromTessel'sMod\r\n"
    "10.0.0.7\r\n"
    "# a note in another style\n"
    "\r\n"
    "* Ann - BannedFromTessel'sMod\r\n"
    "\r\n"  // a player without captured connection
    "odd \x01\x7f\xe9 line\r"
    "\r\n"
    "* ban: by=console; at=2026-12-17T09:00:00Z; until=2026-12-17T09:30:00Z; reason=ended while stopped\r\n"
    "10.0.0.66\r\n"
    "10.0.0.8"s;

const std::string kAfter =
    "* Operators: do not remove the office range\r\n"
    "192.168.1.0-192.168.1.255\r\n"
    "# a note in another style\n"
    "\r\n"
    "* Ann - BannedFromTessel'sMod\r\n"
    "\r\n"
    "odd \x01\x7f\xe9 line\r"
    "\r\n"
    "10.0.0.8\r\n"
    "\r\n"
    "* ban: by=console; at=2026-12-17T10:00:00Z; until=never; reason=aim%3Bbot\r\n"
    "172.16.0.0-172.16.255.255\r\n"
    "\r\n"
    "* ban: by=headless input; at=2026-12-17T10:00:00Z; until=2026-12-17T10:30:00Z; reason=flood\r\n"
    "10.0.0.99\r\n"
    "\r\n"
    "* ban: by=window; at=2026-12-17T10:00:00Z; until=never; reason=\r\n"
    "10.0.0.42\r\n"s;

BanDocument Changed() {
  BanDocument doc = BanDocument::Parse(kBefore);
  doc.Add("172.16.0.0-172.16.255.255", {"console", kNow, std::nullopt, "aim;bot"});
  doc.Add("10.0.0.99", {"headless input", kNow, kNow + 1800, "flood"});
  doc.Add("10.0.0.42", {"window", kNow, std::nullopt, ""});
  EXPECT_EQ(doc.RemoveExact(*ParseAddressText("10.0.0.7")).size(), 1u);
  EXPECT_EQ(doc.DropEnded(kNow).size(), 1u);
  return doc;
}

TEST(BanGolden, TheChangedFileKeepsEveryLineItDidNotTouch) { EXPECT_EQ(Changed().Serialize(), kAfter); }

// Every number that occurs in the files, its neighbours, and some others.
std::vector<int32_t> Numbers() {
  return {0,  1,  6,  7,   8,   9,   10,  15,  16,  17,  41,  42,  43,  65,  66,
          67, 98, 99, 100, 127, 168, 171, 172, 173, 191, 192, 193, 254, 255, 256};
}

void ExpectSameBansAsTheLoader(const std::string& bytes, int64_t now) {
  TempFolder dir;
  dir.Write("IPBANLIST.txt", bytes);
  const CIPControl old(dir.Files(), "IPBANLIST.txt");
  const BanIndex index(BanDocument::Parse(bytes).Entries());
  const std::vector<int32_t> n = Numbers();
  int banned = 0;
  for (int32_t a : {10, 172, 192, 127}) {
    for (int32_t b : n) {
      for (int32_t c : n) {
        for (int32_t d : n) {
          const int32_t address[4] = {a, b, c, d};
          const bool want = old.IsBanned(address);
          banned += want;
          ASSERT_EQ(index.IsBanned(address, now), want) << a << "." << b << "." << c << "." << d;
        }
      }
    }
  }
  EXPECT_GT(banned, 0);
}

TEST(BanGolden, TheLoaderBansWhatTheIndexBans) {
  // While no entry has ended, the old loader (which knows no ends) and the
  // new check agree on every entry.
  ExpectSameBansAsTheLoader(kAfter, kNow);
  // Once the timed ban has ended and the next change dropped it, they agree
  // on the permanent entries that remain.
  BanDocument later = BanDocument::Parse(kAfter);
  ASSERT_EQ(later.DropEnded(kNow + 1800).size(), 1u);
  ExpectSameBansAsTheLoader(later.Serialize(), kNow + 1800);
  // And the loader reads the console's entries where the console put them.
  TempFolder dir;
  dir.Write("IPBANLIST.txt", kAfter);
  const CIPControl old(dir.Files(), "IPBANLIST.txt");
  ASSERT_EQ(old.Count(), 5);
  const int32_t added[4] = {172, 16, 200, 1};
  EXPECT_TRUE(old.IsBanned(added));
}

}  // namespace
}  // namespace admin_test
