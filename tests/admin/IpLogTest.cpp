#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "admin/BanList.h"
#include "admin/IpLog.h"

namespace admin {
namespace {

using admin_test::TempFolder;

const LocalTime kTime{2024, 3, 9, 7, 5, 4};

TEST(IpLog, EntryText) {
  EXPECT_EQ(FormatIpLogEntry(kTime, "10.0.0.7", "Hunter", false), "\n*07:05:04 - 09.03.2024* - 10.0.0.7 - Hunter");
  EXPECT_EQ(FormatIpLogEntry(kTime, "10.0.0.7", "Hunter", true),
            "\n*07:05:04 - 09.03.2024* - 10.0.0.7 - Hunter - Autokicked - IP BANNED");
  EXPECT_EQ(FormatIpLogEntry(LocalTime{999, 12, 31, 23, 59, 59}, "", "", false), "\n*23:59:59 - 31.12.999* -  - ");
}

TEST(IpLog, FreshFileStartsWithAnEmptyLineAndStoresCrLf) {
  TempFolder dir;
  const std::string path = dir.File("IPLOG.txt");
  ASSERT_TRUE(AppendIpLogEntry(path, FormatIpLogEntry(kTime, "10.0.0.7", "A", false)));
  ASSERT_TRUE(AppendIpLogEntry(path, FormatIpLogEntry(kTime, "10.0.0.8", "B", true)));
  EXPECT_EQ(TempFolder::Read(path),
            "\r\n*07:05:04 - 09.03.2024* - 10.0.0.7 - A"
            "\r\n*07:05:04 - 09.03.2024* - 10.0.0.8 - B - Autokicked - IP BANNED");
  EXPECT_FALSE(AppendIpLogEntry(dir.File("missing/IPLOG.txt"), "x"));
}

class RecordConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.Write("IPBANLIST.txt", "10.0.0.7\r\n");
    bans.LoadBanList(dir.File("IPBANLIST.txt"));
    slot.pendingLog = 1;
    slot.connectTime = kTime;
  }
  void Capture(int32_t a, int32_t b, int32_t c, int32_t d) {
    slot.octets[0] = a;
    slot.octets[1] = b;
    slot.octets[2] = c;
    slot.octets[3] = d;
    CopyField(slot.address, std::to_string(a) + "." + std::to_string(b) + "." + std::to_string(c) + "." +
                                std::to_string(d));
  }
  ConnectionLogResult Record(bool kickSucceeds) {
    return RecordConnection(logPath, slot, "Hunter", bans, [&] {
      ++kicks;
      return kickSucceeds;
    });
  }

  TempFolder dir;
  std::string logPath = dir.File("IPLOG.txt");
  CIPControl bans{dir.File("none.txt")};
  ConnectionSlot slot;
  int kicks = 0;
};

TEST_F(RecordConnectionTest, BannedClientIsKickedAndTheEntrySaysSo) {
  Capture(10, 0, 0, 7);
  const auto r = Record(true);
  EXPECT_TRUE(r.logged);
  EXPECT_TRUE(r.kicked);
  EXPECT_EQ(kicks, 1);
  EXPECT_EQ(slot.pendingLog, 0);
  EXPECT_EQ(TempFolder::Read(logPath), "\r\n*07:05:04 - 09.03.2024* - 10.0.0.7 - Hunter - Autokicked - IP BANNED");
}

TEST_F(RecordConnectionTest, FailedKickLeavesTheEntryPlain) {
  Capture(10, 0, 0, 7);
  const auto r = Record(false);
  EXPECT_TRUE(r.logged);
  EXPECT_FALSE(r.kicked);
  EXPECT_EQ(kicks, 1);
  EXPECT_EQ(TempFolder::Read(logPath), "\r\n*07:05:04 - 09.03.2024* - 10.0.0.7 - Hunter");
}

TEST_F(RecordConnectionTest, ClientNotBannedIsNotKicked) {
  Capture(10, 0, 0, 70);
  const auto r = Record(true);
  EXPECT_TRUE(r.logged);
  EXPECT_FALSE(r.kicked);
  EXPECT_EQ(kicks, 0);
  EXPECT_EQ(TempFolder::Read(logPath), "\r\n*07:05:04 - 09.03.2024* - 10.0.0.70 - Hunter");
}

TEST_F(RecordConnectionTest, UnopenableLogStillChecksAndKicks) {
  Capture(10, 0, 0, 7);
  logPath = dir.File("no/such/folder/IPLOG.txt");
  const auto r = Record(true);
  EXPECT_FALSE(r.logged);
  EXPECT_TRUE(r.kicked);
  EXPECT_EQ(kicks, 1);
  EXPECT_EQ(slot.pendingLog, 0);
}

}  // namespace
}  // namespace admin
