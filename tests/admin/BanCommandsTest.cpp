// The console's ban commands carried out on a ban list file: what each
// prints, what the file holds afterwards, what memory then bans, the admin
// log events and the kick of a ban by client id.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "admin/bans/BanCommands.h"
#include "platform/os/MemoryFileSystem.h"
#include "tests/support/MemoryBackedFiles.h"

namespace admin_test {
using namespace admin;
namespace {

// Every command runs at this instant. Of kFile's two recorded entries, the spam one ends an hour
// later and still bans; the other ended an hour earlier and does not.
constexpr int64_t kNow = 1'797'501'600;  // 2026-12-17T10:00:00Z
const std::string kPath = "IPBANLIST.txt";

// Two entries of the window's and the console's kinds, a comment, a line
// nobody understands, and an entry that ended an hour ago.
const std::string kFile =
    "* my notes\r\n"
    "garbage line here\r\n"
    "\r\n* Griefer - BannedFromTessel'sMod\r\n10.0.0.12\r\n"
    "\r\n* ban: by=window; at=2026-12-17T09:00:00Z; until=2026-12-17T11:00:00Z; reason=spam\r\n10.1.0.0-10.1.0.255\r\n"
    "\r\n* ban: by=window; at=2026-12-17T08:00:00Z; until=2026-12-17T09:00:00Z; reason=old\r\n10.2.0.1\r\n";

// These are the parts of kFile that every rewrite keeps, in order. The ended entry's block is
// never among them, because any rewrite drops it.
const std::string kHead = "* my notes\r\ngarbage line here\r\n";
const std::string kGriefer = "\r\n* Griefer - BannedFromTessel'sMod\r\n10.0.0.12\r\n";
const std::string kSpam =
    "\r\n* ban: by=window; at=2026-12-17T09:00:00Z; until=2026-12-17T11:00:00Z; reason=spam\r\n10.1.0.0-10.1.0.255\r\n";

// The comment block written above the address line when the window bans at kNow: a blank line,
// then the record with the until stamp (or never) and the reason, which may be empty.
std::string Record(const std::string& until, const std::string& reason) {
  return "\r\n* ban: by=window; at=2026-12-17T10:00:00Z; until=" + until + "; reason=" + reason + "\r\n";
}

struct Address {
  int32_t octets[4];
  bool banned;
};

// One console line and everything it should leave behind. memory lists addresses whose IsBanned
// answer at kNow is checked, events are the admin actions reported in order, and kick is the
// client id to kick, if any.
struct CommandCase {
  const char* what;
  std::string line;
  bool ok;
  std::string firstLine;                 // the answer's first console line (its start)
  std::optional<std::string> fileAfter;  // nullopt: unchanged
  std::vector<Address> memory;           // asked of the keeper afterwards
  std::vector<AdminAction> events;
  std::optional<int32_t> kick;
};

// A new ban is #3 even though the file has three entries, because the rewrite first drops the
// ended entry and leaves two before it. "90s" shows as "1m 30s" and sets until ninety seconds
// after kNow. A ban that touches loopback, whether by address, by range or by a client on it,
// fails unless the line ends in confirm; that word is then left out of the reason.
const std::vector<CommandCase>& Cases() {
  // Before any rewrite the ended entry still counts: listing and the missing-index answer both
  // show three entries, yet finding its address says it is not banned. Unban matches exactly, by
  // index or by an address or range equal to an entry's box, so an address inside a range removes
  // nothing.
  static const std::vector<CommandCase> cases = {
      {"list", "/bans", true, "Bans 1-3 of 3 (page 1 of 1):", std::nullopt, {{{10, 0, 0, 12}, true}}, {}, {}},
      {"list beyond the last page",
       "/bans 2",
       true,
       "There is no page 2: the ban list has 1 page.",
       std::nullopt,
       {},
       {},
       {}},
      {"find in a range", "/bans find 10.1.0.77", true, "10.1.0.77 is banned by 1 entry:", std::nullopt, {}, {}, {}},
      {"find an ended entry", "/bans find 10.2.0.1", true, "10.2.0.1 is not banned.", std::nullopt, {}, {}, {}},
      {"ban an address for 30 minutes; the ended entry goes with the rewrite",
       "/ban 10.0.0.99 30m griefing again",
       true,
       "Banned #3 10.0.0.99 for 30m (reason: griefing again)",
       kHead + kGriefer + kSpam + Record("2026-12-17T10:30:00Z", "griefing again") + "10.0.0.99\r\n",
       {{{10, 0, 0, 99}, true}, {{10, 2, 0, 1}, false}},
       {AdminAction::kBan},
       {}},
      {"ban a range for ever, no reason",
       "/ban 192.168.5.0-192.168.5.255",
       true,
       "Banned #3 192.168.5.0-192.168.5.255 for ever",
       kHead + kGriefer + kSpam + Record("never", "") + "192.168.5.0-192.168.5.255\r\n",
       {{{192, 168, 5, 200}, true}},
       {AdminAction::kBan},
       {}},
      {"ban by client id: the captured address, then the kick",
       "/ban 3 2h cheating",
       true,
       "Banned #3 10.9.8.7 for 2h (reason: cheating)",
       kHead + kGriefer + kSpam + Record("2026-12-17T12:00:00Z", "cheating") + "10.9.8.7\r\n",
       {{{10, 9, 8, 7}, true}},
       {AdminAction::kBan},
       3},
      {"ban of a client that is not there", "/ban 8", false, "There is no client 8", std::nullopt, {}, {}, {}},
      {"ban of a client without a captured address",
       "/ban 5",
       false,
       "No address was captured for client 5",
       std::nullopt,
       {},
       {},
       {}},
      {"loopback needs confirm",
       "/ban 127.0.0.1",
       false,
       "A ban of 127.0.0.1 holds 127.0.0.1",
       std::nullopt,
       {{{127, 0, 0, 1}, false}},
       {},
       {}},
      {"a range holding loopback needs confirm",
       "/ban 127.0.0.0-127.0.0.9 1d",
       false,
       "A ban of 127.0.0.0-127.0.0.9",
       std::nullopt,
       {},
       {},
       {}},
      {"a client on loopback needs confirm", "/ban 4", false, "A ban of 127.0.0.1", std::nullopt, {}, {}, {}},
      {"loopback confirmed",
       "/ban 127.0.0.1 90s tests confirm",
       true,
       "Banned #3 127.0.0.1 for 1m 30s (reason: tests)",
       kHead + kGriefer + kSpam + Record("2026-12-17T10:01:30Z", "tests") + "127.0.0.1\r\n",
       {{{127, 0, 0, 1}, true}},
       {AdminAction::kBan},
       {}},
      {"unban by index takes the comment block",
       "/unban 1",
       true,
       "Unbanned #1 10.0.0.12",
       kHead + kSpam,
       {{{10, 0, 0, 12}, false}, {{10, 1, 0, 3}, true}},
       {AdminAction::kUnban},
       {}},
      {"unban by range",
       "/unban 10.1.0.0-10.1.0.255",
       true,
       "Unbanned #2 10.1.0.0-10.1.0.255 (reason: spam)",
       kHead + kGriefer,
       {{{10, 1, 0, 3}, false}},
       {AdminAction::kUnban},
       {}},
      {"unban by address written as a range of one",
       "/unban 10.0.0.12-10.0.0.12",
       true,
       "Unbanned #1 10.0.0.12",
       kHead + kSpam,
       {{{10, 0, 0, 12}, false}},
       {AdminAction::kUnban},
       {}},
      {"unban of an address inside a range removes nothing",
       "/unban 10.1.0.5",
       false,
       "No entry bans exactly 10.1.0.5",
       std::nullopt,
       {{{10, 1, 0, 5}, true}},
       {},
       {}},
      {"unban of a missing index",
       "/unban 9",
       false,
       "There is no entry #9: the ban list has 3 entries.",
       std::nullopt,
       {},
       {},
       {}},
      {"reload tells the file's warnings again",
       "/reloadbans",
       true,
       "IPBANLIST.txt:2: warning: \"garbage line here\"",
       std::nullopt,
       {},
       {AdminAction::kReload},
       {}},
      {"help", "/help", true, "/bans [page]", std::nullopt, {}, {}, {}},
      {"unknown command", "/bna 3", false, "unknown command", std::nullopt, {}, {}, {}},
      {"malformed duration", "/ban 10.0.0.1 5x", false, "\"5x\" is no duration", std::nullopt, {}, {}, {}},
  };
  // The table is built once and returned by reference on every call.
  return cases;
}

// Each case starts from a fresh copy of kFile and a new keeper, so no case sees another's changes.
TEST(BanCommands, EachCommandOnTheFileAndInMemory) {
  for (const CommandCase& c : Cases()) {
    SCOPED_TRACE(c.what);
    platform::MemoryFileSystem files;
    files.Put(kPath, kFile);
    BanKeeper keeper(files, kPath);
    CommandContext context;
    context.now = kNow;
    context.who = "window";
    // Client 3 has a captured address, client 4 is on loopback, client 5 has none, and any other
    // id is absent; these drive the answers of the client-id cases.
    context.client = [](int32_t id) -> std::optional<AdminTarget> {
      if (id == 3) return AdminTarget{3, "Bob", "10.9.8.7"};
      if (id == 4) return AdminTarget{4, "Local", "127.0.0.1"};
      if (id == 5) return AdminTarget{5, "Ghost", ""};
      return std::nullopt;
    };

    const CommandOutcome out = RunConsoleCommand(keeper, ParseConsoleCommand(c.line), context);

    EXPECT_EQ(out.report.ok, c.ok);
    ASSERT_FALSE(out.report.lines.empty());
    // rfind from position 0 is a prefix test: only the start of the first console line is
    // compared.
    EXPECT_EQ(out.report.lines[0].rfind(c.firstLine, 0), 0u) << out.report.lines[0];
    // A failed or read-only command must leave the file exactly as it was, byte for byte.
    EXPECT_EQ(files.Bytes(kPath), c.fileAfter.value_or(kFile));
    // Memory is what the file holds, whatever the command did.
    EXPECT_EQ(keeper.Document().Serialize(), files.Bytes(kPath));
    for (const Address& a : c.memory) {
      EXPECT_EQ(keeper.IsBanned(a.octets, kNow), a.banned) << a.octets[0] << "." << a.octets[3];
    }
    std::vector<AdminAction> events;
    for (const BanEvent& e : out.report.events) events.push_back(e.action);
    EXPECT_EQ(events, c.events);
    // Only the ban by client id asks for a kick, and the id kicked is the one banned.
    EXPECT_EQ(out.kick, c.kick);
  }
}

// Starting with no file at all, a client ban writes a file holding just its block, with the actor
// as by= and until seven days on. The event carries the whole target, and its detail joins
// duration and reason.
TEST(BanCommands, AClientBanNamesTheClientInItsEvent) {
  platform::MemoryFileSystem files;
  BanKeeper keeper(files, kPath);
  CommandContext context{kNow, "headless input", [](int32_t) { return AdminTarget{3, "Bob", "10.9.8.7"}; }};
  const CommandOutcome out = RunConsoleCommand(keeper, ParseConsoleCommand("/ban 3 7d aim bot"), context);
  ASSERT_EQ(out.report.events.size(), 1u);
  const BanEvent& e = out.report.events[0];
  EXPECT_EQ(e.target.clientId, 3);
  EXPECT_EQ(e.target.name, "Bob");
  EXPECT_EQ(e.target.address, "10.9.8.7");
  EXPECT_EQ(e.detail, "7d: aim bot");
  EXPECT_EQ(files.Bytes(kPath),
            "\r\n* ban: by=headless input; at=2026-12-17T10:00:00Z; until=2026-12-24T10:00:00Z; reason=aim bot\r\n"
            "10.9.8.7\r\n");
}

// A seam whose rewrites fail with a reason, as a read-only folder or a full
// disk makes them.
class RefusingFiles final : public support_test::MemoryBackedFiles {
 public:
  // Every rewrite is refused with this reason, which the keeper prefixes in its answer.
  std::string ReplaceFile(std::string_view p, std::string_view) override {
    return std::string(p) + ": cannot write the new file: No space left on device";
  }
};

// A failed rewrite says why, and memory holds what the file holds: a hand
// edit made meanwhile included (told once, by the first command that read
// it), the refused change not.
TEST(BanCommands, AFailedRewriteGivesTheReasonAndMemoryStaysWhatTheFileHolds) {
  // The keeper reads kGriefer when it is created; the second Put then changes the file underneath
  // it, as an operator's hand edit would.
  RefusingFiles files;
  files.memory.Put(kPath, kGriefer);
  BanKeeper keeper(files, kPath);
  files.memory.Put(kPath, kGriefer + "10.5.5.5\r\n");  // a hand edit
  const std::string refused =
      "The ban list is unchanged: IPBANLIST.txt: cannot write the new file: No space left on device";
  const std::string handEdit = "IPBANLIST.txt changed on disk and was read again: 2 bans.";
  struct Case {
    std::string line;
    std::vector<std::string> lines;
    std::vector<AdminAction> events;
  };
  // Only the first command notices the hand edit, reports it and records a reload event. Each
  // command's own change is refused, whether it is a ban or an unban by index or by address.
  const Case cases[] = {
      {"/ban 10.0.0.1", {handEdit, refused}, {AdminAction::kReload}},
      {"/unban 1", {refused}, {}},
      {"/unban 10.0.0.12", {refused}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const CommandOutcome out = RunConsoleCommand(keeper, ParseConsoleCommand(c.line), {kNow, "window", {}});
    EXPECT_FALSE(out.report.ok);
    EXPECT_EQ(out.report.lines, c.lines);
    std::vector<AdminAction> events;
    for (const BanEvent& e : out.report.events) events.push_back(e.action);
    EXPECT_EQ(events, c.events);
    // After each refusal the file and memory both hold the hand edit, so its address is banned and
    // the refused ban's address is not.
    EXPECT_EQ(files.memory.Bytes(kPath), kGriefer + "10.5.5.5\r\n");
    EXPECT_EQ(keeper.Document().Serialize(), kGriefer + "10.5.5.5\r\n");
    EXPECT_TRUE(keeper.IsBanned({10, 0, 0, 12}, kNow));
    EXPECT_TRUE(keeper.IsBanned({10, 5, 5, 5}, kNow));
    EXPECT_FALSE(keeper.IsBanned({10, 0, 0, 1}, kNow));
  }
}

}  // namespace
}  // namespace admin_test
