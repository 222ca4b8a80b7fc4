// "Ban..." on the player list: the key on the selected row opens the ban
// dialog, which takes a duration and a reason and bans the row's player as
// the console's /ban by client id does; the count of bans beside the game
// type follows.
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/UiHarness.h"
#include "res/Resources.h"
#include "ui/BanDlg.h"

namespace ui_test {

namespace {

using engine_test::Op;
using ui_test::Harness;

class BanDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Start());
    h.engine.SetResult(Op::kDropClient, 1);
    h.Shell(ui_test::ShellMsg(4, "0"));  // the first level runs
  }
  void Refresh() {
    window::Message tick;
    tick.type = window::MessageType::kTimer;
    h.dlg->SendMessage(tick);
  }
  void Join(int id, const std::string& address, const std::string& name) {
    h.EngineLine(admin_test::ConnectLine(address));
    h.EngineLine(admin_test::NewClientLine(std::to_string(id)));
    h.Shell(ui_test::ShellMsg(0, std::to_string(id)));
    h.Shell(admin_test::Info(id, name));
  }
  // Answers the ban dialog once it is open: each duration in turn with OK,
  // then the reason with the last. What the dialog's top line said each time
  // goes to `shown`.
  void AnswerBanDialog(std::vector<std::string> durations, std::string reason) {
    h.dlg->PostMessage(window::Message::Call([this, durations, reason] {
      auto* ban = dynamic_cast<ui::CBanDlg*>(h.system.ActiveModalWindow());
      if (ban == nullptr) return;
      shown.push_back(ban->GetDlgItem(res::kIdcBanTarget)->GetWindowText());
      for (const std::string& duration : durations) {
        ban->GetDlgItem(res::kIdcBanDuration)->SetWindowText(duration);
        ban->GetDlgItem(res::kIdcBanReason)->SetWindowText(reason);
        ban->OnOK();
        shown.push_back(ban->GetDlgItem(res::kIdcBanTarget)->GetWindowText());
      }
    }));
  }
  bool PressBanKey() {
    return h.dlg->PreTranslateMessage(window::Message::KeyDown(ui::kBanPlayerKey, ui::kBanPlayerModifiers));
  }

  Harness h;
  std::vector<std::string> shown;
};

TEST_F(BanDialogTest, TheKeyOnTheSelectedRowBansThatPlayerWithDurationAndReason) {
  Join(3, "10.0.0.30:2000", "Bob");
  Refresh();
  EXPECT_EQ(h.dlg->GameTypeLine(), h.dlg->GameTypeText() + " - bans: 0");
  auto& players = *h.Item<window::ListView>(res::kIdcPlayerList);
  players.SelectRow(0);
  ASSERT_TRUE(h.dlg->SetFocus(res::kIdcConsoleInput));
  EXPECT_FALSE(PressBanKey()) << "in the input line the key is a letter";
  ASSERT_TRUE(h.dlg->SetFocus(res::kIdcPlayerList));
  EXPECT_FALSE(h.dlg->PreTranslateMessage(window::Message::KeyDown('b')))
      << "a plain letter in the list finds a row: typing meant for the input line must not ban";

  AnswerBanDialog({"5x", " 30m "}, "cheat");
  EXPECT_TRUE(PressBanKey());
  EXPECT_EQ(shown, (std::vector<std::string>{"Ban client 3 \"Bob\" 10.0.0.30",
                                             "\"5x\" is no duration: 90s, 30m, 2h, 7d, or 0 for ever",
                                             "\"5x\" is no duration: 90s, 30m, 2h, 7d, or 0 for ever"}))
      << "a duration that cannot be read keeps the dialog open";
  EXPECT_EQ(h.files.Bytes("IPBANLIST.txt").find("until=never"), std::string::npos) << h.files.Bytes("IPBANLIST.txt");
  EXPECT_NE(h.files.Bytes("IPBANLIST.txt").find("reason=cheat\r\n10.0.0.30\r\n"), std::string::npos);
  EXPECT_EQ(h.engine.Last(Op::kDropClient).a, 3);
  EXPECT_NE(h.Console().find("Banned #1 10.0.0.30 for 30m (reason: cheat)"), std::string::npos) << h.Console();
  const std::string log = h.files.Bytes("ADMINLOG.txt");
  EXPECT_NE(log.find(" - ban - by window - client 3 \"Bob\" 10.0.0.30 - 30m: cheat\r\n"), std::string::npos) << log;
  EXPECT_NE(log.find(" - kick - by window - client 3 \"Bob\" 10.0.0.30\r\n"), std::string::npos) << log;
  Refresh();
  EXPECT_EQ(h.dlg->GameTypeLine(), h.dlg->GameTypeText() + " - bans: 1");
}

TEST_F(BanDialogTest, ALoopbackPlayerIsBannedOnlyOnceTheQuestionIsAnsweredYes) {
  Join(4, "127.0.0.1:2000", "Local");
  Refresh();
  h.Item<window::ListView>(res::kIdcPlayerList)->SelectRow(0);
  ASSERT_TRUE(h.dlg->SetFocus(res::kIdcPlayerList));

  h.frontEnd.confirmAnswer = window::IDNO;
  AnswerBanDialog({"0"}, "");
  EXPECT_TRUE(PressBanKey());
  ASSERT_EQ(h.frontEnd.boxes.size(), 1u);
  EXPECT_NE(h.frontEnd.boxes[0].text.find("holds 127.0.0.1"), std::string::npos);
  EXPECT_EQ(h.frontEnd.boxes[0].text.find("confirm"), std::string::npos) << "a Yes/No question, not the console's word";
  EXPECT_TRUE(h.frontEnd.boxes[0].flags & window::kMbDefButton2) << "a second Enter must not ban this machine";
  EXPECT_EQ(h.files.Bytes("IPBANLIST.txt"), "");
  EXPECT_EQ(h.engine.Count(Op::kDropClient), 0);

  h.frontEnd.confirmAnswer = window::IDYES;
  AnswerBanDialog({""}, "tools");
  EXPECT_TRUE(PressBanKey());
  EXPECT_NE(h.files.Bytes("IPBANLIST.txt").find("until=never; reason=tools\r\n127.0.0.1\r\n"), std::string::npos)
      << h.files.Bytes("IPBANLIST.txt");
  EXPECT_EQ(h.engine.Last(Op::kDropClient).a, 4);
}

// The dialog's top line has the room for a player with the longest name
// and address, and for the refusal of the longest duration typed, where
// the window's font and the terminal alike give a character four dialog
// units; the box, with its frame, fits an 80x24 terminal.
TEST_F(BanDialogTest, TheTopLineHoldsTheLongestPlayerAndRefusalInABoxThatFitsEightyColumns) {
  Join(12, "123.123.123.123:2000", std::string(31, 'W'));
  Refresh();
  h.Item<window::ListView>(res::kIdcPlayerList)->SelectRow(0);
  ASSERT_TRUE(h.dlg->SetFocus(res::kIdcPlayerList));
  AnswerBanDialog({"123456789012345678901234567890", "0"}, "");
  EXPECT_TRUE(PressBanKey());
  ASSERT_EQ(shown.size(), 3u);
  // The name as the player record keeps it (it may cut a longer one).
  EXPECT_EQ(shown[0].rfind("Ban client 12 \"WWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 0), 0u) << shown[0];
  EXPECT_TRUE(shown[0].ends_with("W\" 123.123.123.123")) << shown[0];
  EXPECT_EQ(shown[1].rfind("\"123456789012\" is no duration", 0), 0u) << shown[1];

  const window::DialogTemplate* t = res::LoadDialogTemplate(res::kIddBan);
  ASSERT_NE(t, nullptr);
  EXPECT_LE(t->cx / 4 + 2, 80);
  EXPECT_LE(t->cy / 8 + 2, 24);
  for (const window::ControlTemplate& c : t->controls) {
    if (c.id != res::kIdcBanTarget) continue;
    const size_t room = static_cast<size_t>(c.cx / 4);
    for (size_t i = 0; i < 2; ++i) EXPECT_LE(shown[i].size(), room) << shown[i];
  }
}

TEST(BanDialogSeconds, ReadsTheConsolesDurationsAndEmptyAsForEver) {
  EXPECT_EQ(ui::BanDialogSeconds(""), 0);
  EXPECT_EQ(ui::BanDialogSeconds("  "), 0);
  EXPECT_EQ(ui::BanDialogSeconds("0"), 0);
  EXPECT_EQ(ui::BanDialogSeconds(" 2h "), 7200);
  EXPECT_EQ(ui::BanDialogSeconds("7d"), 7 * 86400);
  EXPECT_EQ(ui::BanDialogSeconds("0m"), std::nullopt);
  EXPECT_EQ(ui::BanDialogSeconds("soon"), std::nullopt);
}

}  // namespace

}  // namespace ui_test
