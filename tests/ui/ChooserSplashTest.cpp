// The configuration chooser and the splash window.
#include <gtest/gtest.h>

#include "tests/ui/UiHarness.h"
#include "ui/SelectConfigDlg.h"
#include "ui/SplashWnd.h"

namespace ui_test {

namespace {

// Plays the operator of a chooser: picks an item and presses OK.
class PickingFrontEnd : public window::FrontEnd {
 public:
  PickingFrontEnd(window::WindowSystem& system, int item) : system_(system), item_(item) {}
  // Called each time the modal loop waits for input: it picks item_ in the active chooser and
  // presses OK. When no chooser is the active modal window, it posts a quit with -99 instead, a
  // result no test expects.
  void Wait(int) override {
    auto* chooser = dynamic_cast<ui::CSelectConfigDlg*>(system_.ActiveModalWindow());
    if (chooser == nullptr) {
      system_.PostQuitMessage(-99);
      return;
    }
    // Counts only the waits that found a chooser; the test expects exactly one, so the first OK
    // must end the loop.
    ++waits;
    chooser->GetDlgItem<window::ComboBox>(res::kIdcConfigCombo)->SelectItem(item_);
    chooser->SendMessage(window::Message::Command(window::IDOK));
  }
  void Wake() override {}
  int waits = 0;

 private:
  window::WindowSystem& system_;
  int item_;
};

// files are paths put as empty files; result is what DoModal returns; choices are the expected
// list, in order.
struct ChooserCase {
  const char* name;
  std::vector<std::string> files;
  bool operatorPresent;
  int result;
  std::string selected;
  std::vector<std::string> choices;
};

TEST(SelectConfig, DecidesAloneWhenThereIsNothingToChoose) {
  // "alpha" before "Beta" shows the list ignores case, since byte order would put 'B' first; names
  // lose ".txt", and a folder named "Dir.txt" is not offered.
  const std::vector<ChooserCase> cases = {
      {"no folder", {}, true, window::IDCANCEL, "", {}},
      {"one file", {"ServerData/Only.txt"}, true, window::IDOK, "Only", {"Only"}},
      {"folder named like a file is not listed",
       {"ServerData/Dir.txt/x", "ServerData/Real.txt"},
       true,
       window::IDOK,
       "Real",
       {"Real"}},
      {"several without an operator",
       {"ServerData/Beta.txt", "ServerData/alpha.txt"},
       false,
       window::IDCANCEL,
       "",
       {"alpha", "Beta"}},
  };
  for (const ChooserCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::MemoryFileSystem files;
    for (const std::string& f : c.files) files.Put(f, "");
    platform::FakeTickClock tick;
    window::WindowSystem system(&tick);
    ui_test::RecordingFrontEnd frontEnd(system);
    system.SetFrontEnd(&frontEnd);
    ui::CSelectConfigDlg chooser(system, c.operatorPresent, files);
    EXPECT_EQ(chooser.DoModal(), c.result);
    EXPECT_EQ(chooser.selectedConfig, c.selected);
    EXPECT_EQ(chooser.Choices(), c.choices);
    // OK is enabled exactly when there is at least one choice.
    EXPECT_EQ(chooser.GetDlgItem(window::IDOK)->IsEnabled(), !c.choices.empty());
    // frontEnd is declared after system, so it is destroyed first; detaching it keeps system from
    // holding a dangling pointer at the end of the iteration.
    system.SetFrontEnd(nullptr);
  }
}

TEST(SelectConfig, SeveralWaitForTheOperatorWithTheFirstPreselected) {
  platform::MemoryFileSystem files;
  files.Put("ServerData/Beta.txt", "");
  files.Put("ServerData/alpha.txt", "");
  platform::FakeTickClock tick;
  window::WindowSystem system(&tick);
  // The choices sort as alpha, Beta, so item 1 is "Beta" while item 0 is preselected; the result
  // proves the pick, not the preselection, was taken.
  PickingFrontEnd frontEnd(system, 1);
  system.SetFrontEnd(&frontEnd);
  ui::CSelectConfigDlg chooser(system, true, files);
  EXPECT_EQ(chooser.DoModal(), window::IDOK);
  EXPECT_EQ(frontEnd.waits, 1);
  EXPECT_EQ(chooser.selectedConfig, "Beta");
  system.SetFrontEnd(nullptr);
}

class SplashTest : public ::testing::Test {
 protected:
  // The splash is reached through class-wide calls, so an open or allowed splash would carry over
  // into the next test.
  void TearDown() override {
    ui::CSplashWnd::CloseSplash();
    ui::CSplashWnd::AllowSplash(false);
  }
  ui_test::Harness h;
};

TEST_F(SplashTest, AKeyClosesTheSplashAndDoesNotReachTheWindow) {
  ASSERT_TRUE(h.Start());
  ui::CSplashWnd::AllowSplash(true);
  ui::CSplashWnd::ShowSplash(*h.dlg);
  ASSERT_NE(ui::CSplashWnd::Current(), nullptr);
  EXPECT_EQ(ui::CSplashWnd::Current()->GetBitmap().width, 640);
  EXPECT_TRUE(ui::CSplashWnd::Current()->IsVisible());

  // No answers the question the console window may ask, so the box count alone shows whether
  // Escape got there.
  h.frontEnd.confirmAnswer = window::IDNO;
  // Input goes to the window of the running modal loop: the console window.
  EXPECT_TRUE(h.dlg->PreTranslateMessage(window::Message::KeyDown(window::kKeyEscape)));
  EXPECT_EQ(ui::CSplashWnd::Current(), nullptr);
  EXPECT_TRUE(h.frontEnd.boxes.empty()) << "Escape must not have reached the window";

  // With the splash gone, the same key reaches the window and raises one box.
  EXPECT_TRUE(h.dlg->PreTranslateMessage(window::Message::KeyDown(window::kKeyEscape)));
  EXPECT_EQ(h.frontEnd.boxes.size(), 1u);
}

TEST_F(SplashTest, AMouseButtonOnTheSplashItselfClosesIt) {
  h.Open();
  ui::CSplashWnd::AllowSplash(true);
  ui::CSplashWnd::ShowSplash(*h.dlg);
  // Outside a modal loop the topmost visible window, the splash, gets input.
  EXPECT_TRUE(h.system.DispatchInput(window::Message::MouseDown(window::kMouseRight, 3, 4, window::kMouseNonClient)));
  EXPECT_EQ(ui::CSplashWnd::Current(), nullptr);
}

TEST_F(SplashTest, ClosesAfter750MillisecondsAndOnlyWhenAllowed) {
  h.Open();
  ui::CSplashWnd::AllowSplash(false);
  ui::CSplashWnd::ShowSplash(*h.dlg);
  EXPECT_EQ(ui::CSplashWnd::Current(), nullptr);

  ui::CSplashWnd::AllowSplash(true);
  ui::CSplashWnd::ShowSplash(*h.dlg);
  ASSERT_NE(ui::CSplashWnd::Current(), nullptr);
  // 749 ms is one short of the 750 ms limit; the next 1 ms lets DispatchPending close it.
  h.tick.Advance(749);
  h.system.DispatchPending();
  EXPECT_NE(ui::CSplashWnd::Current(), nullptr);
  h.tick.Advance(1);
  h.system.DispatchPending();
  EXPECT_EQ(ui::CSplashWnd::Current(), nullptr);
  // Once the splash is closed, the filter lets input through.
  EXPECT_FALSE(ui::CSplashWnd::FilterSplashInput(window::Message::KeyDown('a')));
}

}  // namespace

}  // namespace ui_test
