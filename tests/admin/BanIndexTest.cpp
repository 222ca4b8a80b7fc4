#include "admin/bans/BanIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"
#include "admin/BanList.h"

namespace admin_test {
using namespace admin;
namespace {

using support_test::TempFolder;

constexpr int64_t kNow = 1797501600;  // 2026-12-17T10:00:00Z

struct Address {
  int32_t o[4];
};

std::string Dotted(const Address& a) {
  return std::to_string(a.o[0]) + "." + std::to_string(a.o[1]) + "." + std::to_string(a.o[2]) + "." +
         std::to_string(a.o[3]);
}

// The list as the loader reads the same bytes from disk.
CIPControl OldList(TempFolder& dir, const std::string& bytes) {
  dir.Write("IPBANLIST.txt", bytes);
  return CIPControl(dir.Files(), "IPBANLIST.txt");
}

TEST(BanIndex, AnswersAsTheLoaderDoes) {
  const struct {
    const char* file;
    std::vector<std::pair<Address, bool>> probes;
  } cases[] = {
      {"10.0.0.7\r\n", {{{10, 0, 0, 7}, true}, {{10, 0, 0, 70}, false}, {{10, 0, 0, 8}, false}}},
      {"10.0.0.5-10.0.0.9\r\n", {{{10, 0, 0, 5}, true}, {{10, 0, 0, 9}, true}, {{10, 0, 0, 10}, false}}},
      // A box, not an interval of addresses.
      {"10.0.1.200-10.0.2.10\r\n", {{{10, 0, 1, 250}, false}, {{10, 0, 2, 5}, false}}},
      {"10.0.1.0-10.0.2.255\r\n", {{{10, 0, 1, 0}, true}, {{10, 0, 2, 77}, true}, {{10, 0, 3, 0}, false}}},
      {"10.0.1.5-10.0.2.9\r\n", {{{10, 0, 2, 5}, true}, {{10, 0, 1, 9}, true}, {{10, 0, 1, 10}, false}}},
      {"0.0.0.0-255.255.255.255\r\n", {{{1, 2, 3, 4}, true}, {{255, 0, 255, 0}, true}}},
      // Unsigned: a negative number is a huge one.
      {"1.1.1.200-1.1.1.-1\r\n", {{{1, 1, 1, 250}, true}, {{1, 1, 1, -1}, true}, {{1, 1, 1, 199}, false}}},
      // A minus sign makes the line a range, here one without a second address.
      {"1.1.1.-5\r\n", {{{1, 1, 1, -5}, false}, {{1, 1, 1, 0}, false}}},
      {"127.0.0.300\r\n", {{{127, 0, 0, 300}, true}, {{127, 0, 0, 44}, false}}},
      {"10.0.0.0/8\r\n", {{{10, 0, 0, 0}, true}, {{10, 1, 2, 3}, false}}},
      {"* 10.0.0.7\r\n1.2.3\r\n", {{{10, 0, 0, 7}, false}, {{1, 2, 3, 0}, false}}},
      {"", {{{0, 0, 0, 0}, false}}},
  };
  TempFolder dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    const BanIndex index(BanDocument::Parse(c.file).Entries());
    const CIPControl old = OldList(dir, c.file);
    for (const auto& [address, banned] : c.probes) {
      EXPECT_EQ(index.IsBanned(address.o, kNow), banned) << Dotted(address);
      EXPECT_EQ(old.IsBanned(address.o), banned) << Dotted(address);
    }
  }
}

// Numbers from a small set, so that entries and joins meet often; with the
// edges of the unsigned comparison and numbers the loader reads but no
// address has.
int32_t RandomNumber(std::mt19937& rng) {
  static const int32_t kNumbers[] = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 127, 200, 254, 255, 256, 300, -1, -7};
  return kNumbers[rng() % std::size(kNumbers)];
}

std::string RandomLine(std::mt19937& rng) {
  Address low, high;
  const bool range = rng() % 2 == 0;
  for (int i = 0; i < 4; ++i) {
    low.o[i] = RandomNumber(rng);
    high.o[i] = range && rng() % 2 == 0 ? RandomNumber(rng) : low.o[i];
  }
  return range ? Dotted(low) + "-" + Dotted(high) : Dotted(low);
}

TEST(BanIndex, MatchesTheLinearCheckOnRandomLists) {
  TempFolder dir;
  int banned = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    std::mt19937 rng(seed);
    std::string bytes;
    const int lines = 1 + static_cast<int>(rng() % 600);
    for (int i = 0; i < lines; ++i) bytes += RandomLine(rng) + (rng() % 3 == 0 ? "\n" : "\r\n");
    const BanIndex index(BanDocument::Parse(bytes).Entries());
    const CIPControl old = OldList(dir, bytes);
    for (int probe = 0; probe < 20000; ++probe) {
      Address a;
      for (int32_t& o : a.o) o = RandomNumber(rng);
      const bool want = old.IsBanned(a.o);
      banned += want;
      ASSERT_EQ(index.IsBanned(a.o, kNow), want) << Dotted(a);
    }
  }
  // The lists do hit (a single list may not: how often depends on the
  // compiler's order of the random draws).
  EXPECT_GT(banned, 0);
}

TEST(BanIndex, AnEntryStopsMatchingAtItsEnd) {
  const std::string file =
      "* ban: by=console; at=2026-12-17T10:00:00Z; until=2026-12-17T10:00:02Z; reason=two seconds\r\n10.0.0.7\r\n"
      "* ban: by=console; at=2026-12-17T10:00:00Z; until=2026-12-17T10:00:05Z; reason=\r\n10.0.0.8\r\n"
      "* ban: by=console; at=2026-12-17T10:00:00Z; until=2026-12-17T10:00:09Z; reason=\r\n10.0.0.8\r\n"
      "* ban: by=console; at=2026-12-17T10:00:00Z; until=2026-12-17T10:00:03Z; reason=\r\n10.0.0.9\r\n10.0.0.9\r\n"
      "* ban: by=console; at=2026-12-17T10:00:00Z; until=2026-12-17T10:00:04Z; reason=\r\n10.0.1.0-10.0.1.9\r\n";
  const BanIndex index(BanDocument::Parse(file).Entries());
  const struct {
    Address address;
    int64_t endsAt;  // offset from kNow; -1: never
  } cases[] = {
      {{10, 0, 0, 7}, 2},
      {{10, 0, 0, 8}, 9},   // the later of two ends
      {{10, 0, 0, 9}, -1},  // a permanent entry beside an ending one
      {{10, 0, 1, 5}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Dotted(c.address));
    EXPECT_TRUE(index.IsBanned(c.address.o, kNow));
    if (c.endsAt < 0) {
      EXPECT_TRUE(index.IsBanned(c.address.o, kNow + 1000000));
      continue;
    }
    EXPECT_TRUE(index.IsBanned(c.address.o, kNow + c.endsAt - 1));
    EXPECT_FALSE(index.IsBanned(c.address.o, kNow + c.endsAt));
  }
}

}  // namespace
}  // namespace admin_test
