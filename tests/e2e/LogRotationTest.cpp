// The server's logs are opened for each entry, so a log rotator may rename
// them at any moment without telling the server: the next entry makes a new
// file. Sixteen clients join and leave for 30 s while the logs are renamed
// every 2 s; every join is logged exactly once, no file holds a piece of an
// entry, and the server runs on and stops cleanly. Each log taking part is
// one row of kRotatedLogs, with the reader of its entries.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/IpLogFile.h"
#include "tests/e2e/ServerHarness.h"

namespace e2e_test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Reads the names of the joins logged in one file; fails on anything that
// is not whole entries.
using EntryReader =
    std::function<::testing::AssertionResult(const std::string& bytes, std::vector<std::string>& names)>;

struct RotatedLog {
  const char* file;
  EntryReader read;
};

::testing::AssertionResult IpLogNames(const std::string& bytes, std::vector<std::string>& names) {
  std::vector<LogEntry> entries;
  const ::testing::AssertionResult parsed = ParseIpLog(bytes, entries);
  for (const LogEntry& e : entries) names.push_back(e.rest);
  return parsed;
}

const RotatedLog kRotatedLogs[] = {
    {"IPLOG.txt", IpLogNames},
};

constexpr int kSlots = 16;
constexpr auto kChurn = 30s;
constexpr auto kRotateEvery = 2s;

// One client address, joining again under a new name each time its
// previous client has left.
struct Slot {
  std::string address;
  int joins = 0;
  std::string name;
  std::unique_ptr<Child> bot;
};

class LogRotationTest : public ServerTest {
 protected:
  // Each stay is long enough for the join to be logged (at the client's
  // first player record), short enough for many joins in the run.
  void Join(Slot& slot) {
    slot.name = "R" + std::to_string(&slot - slots_.data()) + "n" + std::to_string(slot.joins++);
    const std::string stay = std::to_string(3 + slot.joins % 3);
    slot.bot = StartBot(slot.address, slot.name, {"--time", stay});
  }

  // A client that has ended: remembered when the server had accepted it.
  void Collect(Slot& slot) {
    if (slot.bot && WaitAccepted(*slot.bot, 0) > 0) accepted_.insert(slot.name);
    slot.bot.reset();
  }

  // Moves every log aside as a rotator does; a log with no entry since the
  // last rotation does not exist and is left alone.
  void Rotate() {
    ++rotations_;
    for (const RotatedLog& log : kRotatedLogs) {
      std::error_code ec;
      fs::rename(work_.Path() / log.file, work_.Path() / (std::string(log.file) + "." + std::to_string(rotations_)),
                 ec);
      if (!ec) ++renamed_;
    }
  }

  // Every file of `log` (rotated and current), read whole; names in order.
  ::testing::AssertionResult ReadAll(const RotatedLog& log, std::vector<std::string>& names) const {
    for (int i = 1; i <= rotations_ + 1; ++i) {
      const std::string file = i <= rotations_ ? std::string(log.file) + "." + std::to_string(i) : log.file;
      bool exists = false;
      const std::string bytes = work_.Read(file, &exists);
      if (!exists) continue;
      if (::testing::AssertionResult read = log.read(bytes, names); !read) return read << " in " << file;
    }
    return ::testing::AssertionSuccess();
  }

  std::vector<Slot> slots_ = std::vector<Slot>(kSlots);
  std::set<std::string> accepted_;
  int rotations_ = 0;
  int renamed_ = 0;
};

TEST_F(LogRotationTest, RenamedLogsLoseNoEntryAndSplitNone) {
  auto server = StartServerOn("Deathmatch", {{"KORMSIM_CLIENT_TIMEOUT", "60"}});
  ASSERT_TRUE(WaitRunning(*server));
  for (int i = 0; i < kSlots; ++i) slots_[i].address = "127.0.3." + std::to_string(i + 1);
  for (Slot& slot : slots_) Join(slot);

  const auto start = Clock::now();
  auto nextRotation = start + kRotateEvery;
  while (Clock::now() - start < kChurn) {
    for (Slot& slot : slots_) {
      slot.bot->Pump(0);
      if (slot.bot->Wait(0)) {
        Collect(slot);
        Join(slot);
      }
    }
    server->Pump(0);
    ASSERT_FALSE(server->Wait(0)) << "the server ended during the rotations\n" << server->Transcript();
    if (Clock::now() >= nextRotation) {
      Rotate();
      nextRotation += kRotateEvery;
    }
    std::this_thread::sleep_for(20ms);
  }
  for (Slot& slot : slots_) {
    ASSERT_TRUE(slot.bot->Wait(kStopMs)) << slot.bot->Transcript();
    Collect(slot);
  }
  ASSERT_GE(accepted_.size(), static_cast<size_t>(kSlots)) << server->Transcript();
  // Joins come in waves (the clients start together and stay 3 to 5 s), so
  // some rotations find no log; the run means something only when several
  // rotated files took entries between them.
  EXPECT_GE(renamed_, 4) << "too few rotations found a log to rename";

  for (const RotatedLog& log : kRotatedLogs) {
    SCOPED_TRACE(log.file);
    // The last joins' entries may still be on their way.
    std::vector<std::string> names;
    WaitUntil(
        {server.get()},
        [&] {
          names.clear();
          return ReadAll(log, names) && names.size() >= accepted_.size();
        },
        kJoinsMs);
    names.clear();
    ASSERT_TRUE(ReadAll(log, names));
    std::map<std::string, int> count;
    for (const std::string& name : names) ++count[name];
    for (const std::string& name : accepted_) EXPECT_EQ(count[name], 1) << name << " logged that many times";
    EXPECT_EQ(names.size(), accepted_.size()) << "entries of clients that were never accepted";
  }
  ASSERT_TRUE(StopWith(*server, SIGTERM, 0));
}

}  // namespace
}  // namespace e2e_test
