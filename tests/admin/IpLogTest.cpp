/*
 * Checks the connection log. FormatIpLogEntry builds one entry from a local time, an address and a
 * name, and AppendIpLogEntry adds it to a file in a MemoryFileSystem. RecordConnection ties a
 * captured ConnectionSlot to both, asking a ban check and a kick callback before writing. Each
 * entry begins with a line feed that reaches the file as CR LF, so a fresh log starts with an
 * empty line. Table-driven cases cover names with control bytes and each outcome of the ban, kick
 * and log-open steps.
 */
#include <gtest/gtest.h>

#include <string>

#include "admin/BanList.h"
#include "admin/IpLog.h"
#include "platform/os/MemoryFileSystem.h"

namespace admin_test {
using namespace admin;
namespace {

// Shared time for the entries. Its fields give the expected "07:05:04 - 09.03.2024" text: hour,
// minute and second first, then day, month and year.
const LocalTime kTime{2024, 3, 9, 7, 5, 4};

TEST(IpLog, EntryText) {
  EXPECT_EQ(FormatIpLogEntry(kTime, "10.0.0.7", "Hunter", false), "\n*07:05:04 - 09.03.2024* - 10.0.0.7 - Hunter");
  EXPECT_EQ(FormatIpLogEntry(kTime, "10.0.0.7", "Hunter", true),
            "\n*07:05:04 - 09.03.2024* - 10.0.0.7 - Hunter - Autokicked - IP BANNED");
  // A three-digit year is not padded. Empty address and name still keep their " - " separators, so
  // two blanks surround the missing address.
  EXPECT_EQ(FormatIpLogEntry(LocalTime{999, 12, 31, 23, 59, 59}, "", "", false), "\n*23:59:59 - 31.12.999* -  - ");
}

TEST(IpLog, FreshFileStartsWithAnEmptyLineAndStoresCrLf) {
  platform::MemoryFileSystem files;
  const std::string path = "IPLOG.txt";
  ASSERT_TRUE(AppendIpLogEntry(files, path, FormatIpLogEntry(kTime, "10.0.0.7", "A", false)));
  ASSERT_TRUE(AppendIpLogEntry(files, path, FormatIpLogEntry(kTime, "10.0.0.8", "B", true)));
  // The leading "\n" of each entry is stored as "\r\n", so even the first entry opens with an
  // empty line.
  EXPECT_EQ(files.Bytes(path),
            "\r\n*07:05:04 - 09.03.2024* - 10.0.0.7 - A"
            "\r\n*07:05:04 - 09.03.2024* - 10.0.0.8 - B - Autokicked - IP BANNED");
  // An append into a folder that does not exist reports false.
  EXPECT_FALSE(AppendIpLogEntry(files, "missing/IPLOG.txt", "x"));
}

// Names as clients send them, and as the log must hold them: no byte of a
// name may act in a terminal or break the entry's line.
struct NameCase {
  const char* what;
  std::string name;
  std::string written;
};

// In these cases each control byte below 0x20, and DEL, becomes one blank: ESC followed by "[2J"
// is written as " [2J". The ASCII blank, the tilde and bytes from 0x80 up are kept as they are.
const NameCase kNameCases[] = {
    {"plain", "Hunter", "Hunter"},
    {"escape sequence",
     "\x1b[2J\x1b]0;pwned\x07"
     "Eve",
     " [2J ]0;pwned Eve"},
    {"lone CR fakes an entry", "Eve\r*07:05:04 - 09.03.2024* - 1.2.3.4 - Bob",
     "Eve *07:05:04 - 09.03.2024* - 1.2.3.4 - Bob"},
    {"line feed, tab, DEL, 0x01 and 0x1f",
     "a\nb\tc\x7f"
     "d\x01\x1f",
     "a b c d  "},
    {"blank, tilde and high bytes kept", "J\xe9r\xf4me ~\x80\xff", "J\xe9r\xf4me ~\x80\xff"},
};

TEST(IpLog, NamesAreWrittenWithoutControlBytes) {
  for (const NameCase& c : kNameCases) {
    platform::MemoryFileSystem files;
    const std::string path = "IPLOG.txt";
    // The banned form puts the cleaned name between the address and the " - Autokicked" suffix, so
    // the expected bytes show the name could not end the entry early.
    ASSERT_TRUE(AppendIpLogEntry(files, path, FormatIpLogEntry(kTime, "10.0.0.7", c.name, true))) << c.what;
    EXPECT_EQ(files.Bytes(path), "\r\n*07:05:04 - 09.03.2024* - 10.0.0.7 - " + c.written + " - Autokicked - IP BANNED")
        << c.what;
  }
}

// The first player information for a captured connection, with the ban list
// holding 10.0.0.7.
struct RecordCase {
  const char* what;
  int32_t lastOctet;
  bool kickSucceeds;
  bool logOpens;
  bool logged, kicked;
  int kicks;
  std::string file;  // the log's bytes afterwards
};

// The kick runs for a banned address even when the log cannot be opened. A failed kick still
// counts as one attempt, but it leaves kicked false and the suffix off.
const RecordCase kRecordCases[] = {
    {"banned client is kicked and the entry says so", 7, true, true, true, true, 1,
     "\r\n*07:05:04 - 09.03.2024* - 10.0.0.7 - Hunter - Autokicked - IP BANNED"},
    {"failed kick leaves the entry plain", 7, false, true, true, false, 1,
     "\r\n*07:05:04 - 09.03.2024* - 10.0.0.7 - Hunter"},
    {"client not banned is not kicked", 70, true, true, true, false, 0,
     "\r\n*07:05:04 - 09.03.2024* - 10.0.0.70 - Hunter"},
    {"unopenable log: no entry, but the ban is still enforced", 7, true, false, false, true, 1, ""},
};

TEST(IpLog, RecordConnection) {
  for (const RecordCase& c : kRecordCases) {
    SCOPED_TRACE(c.what);
    platform::MemoryFileSystem files;
    // Put returns the path the ban list was stored under, and the CIPControl is built from that
    // file.
    const CIPControl bans(files, files.Put("IPBANLIST.txt", "10.0.0.7\r\n"));
    ConnectionSlot slot;
    // A pendingLog of 1 marks a captured slot that is not yet logged. RecordConnection leaves it
    // at 0 in every case below.
    slot.pendingLog = 1;
    slot.connectTime = kTime;
    // Only the first and last octets are set: the ban check compares octets, while the entry shows
    // the text address.
    slot.octets[0] = 10;
    slot.octets[3] = c.lastOctet;
    CopyField(slot.address, "10.0.0." + std::to_string(c.lastOctet));
    // A path under folders that do not exist makes the log unopenable.
    const std::string logPath = c.logOpens ? "IPLOG.txt" : "no/such/folder/IPLOG.txt";
    int kicks = 0;

    const ConnectionLogResult r = RecordConnection(
        files, logPath, slot, "Hunter", [&bans](const int32_t(&octets)[4]) { return bans.IsBanned(octets); },
        [&] {
          ++kicks;
          return c.kickSucceeds;
        });

    EXPECT_EQ(r.logged, c.logged);
    EXPECT_EQ(r.kicked, c.kicked);
    EXPECT_EQ(kicks, c.kicks);
    EXPECT_EQ(slot.pendingLog, 0);
    EXPECT_EQ(files.Bytes(logPath), c.file);
  }
}

}  // namespace
}  // namespace admin_test
