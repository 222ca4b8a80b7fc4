// The terminal front end drawing into an ncurses screen on /dev/null and
// read back cell by cell: outside text shown harmlessly, every label of the
// console window visible, message boxes; and what keys and clicks do: the
// input line with its history, focus moves, lists, mnemonics, stop signals.

#include <gtest/gtest.h>

#include <curses.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/frontend/terminal/CellLayout.h"
#include "platform/frontend/terminal/ControlPainter.h"
#include "platform/frontend/terminal/Screen.h"
#include "platform/frontend/terminal/TerminalFrontEnd.h"
#include "platform/frontend/terminal/TerminalTty.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Sanitize.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"
#include "res/Resources.h"

namespace platform_test {

namespace {

using namespace window;
using terminal::MappedKey;

// The console window's template with a little of the real window's
// behaviour: commands and notifications are recorded, and the hidden
// default button sends (empties) the input line as the real one does.
class ConsoleDialog : public Dialog {
 public:
  explicit ConsoleDialog(WindowSystem& system) : Dialog(system, *res::LoadDialogTemplate(res::kIddServer)) {}
  std::vector<int> commands;
  std::vector<std::pair<int, NotifyCode>> notes;
  // The answers "Terminate Server" got to its question (asked as the real
  // window asks it, through the front end).
  std::vector<int> stopAnswers;

 protected:
  void OnCommand(int id) override {
    commands.push_back(id);
    if (id == res::kIdcSend) GetDlgItem<Edit>(res::kIdcConsoleInput)->SetWindowText("");
    if (id == res::kIdcTerminate) {
      const MessageBoxModel question =
          MakeMessageBoxModel("Are you sure you want to stop the server?", "Q", kMbYesNo | kMbDefButton2);
      if (const std::optional<int> answer = System().GetFrontEnd()->AnswerMessageBox(question)) {
        stopAnswers.push_back(*answer);
      }
    }
  }
  void OnNotify(int id, NotifyCode code) override { notes.emplace_back(id, code); }
};

class TerminalFrontEndTest : public ::testing::Test {
 protected:
  void Open(int cols, int rows) {
    setenv("TERM", "xterm", 0);
    out_ = std::fopen("/dev/null", "w");
    in_ = std::fopen("/dev/null", "r");
    terminal::ScreenOptions options;
    options.out = out_;
    options.in = in_;
    options.fixedCols = cols;
    options.fixedRows = rows;
    options.mouse = false;
    screen_ = std::make_unique<terminal::Screen>(options);
    ASSERT_TRUE(screen_->IsOpen()) << screen_->Error();
    // The ids the program hands the front end (app/WindowMode.cpp).
    config_.consoleInputId = res::kIdcConsoleInput;
    config_.terminateCommandId = res::kIdcTerminate;
    frontEnd_ = std::make_unique<TerminalFrontEnd>(system_, *screen_, config_);
    system_.SetFrontEnd(frontEnd_.get());
    dialog_ = std::make_unique<ConsoleDialog>(system_);
    ASSERT_TRUE(dialog_->Create());
    dialog_->ShowWindow(true);
    ASSERT_TRUE(dialog_->SetFocus(res::kIdcConsoleInput));
  }
  void TearDown() override {
    if (dialog_) dialog_->Destroy();
    dialog_.reset();
    system_.SetFrontEnd(nullptr);
    frontEnd_.reset();
    screen_.reset();
    if (out_) std::fclose(out_);
    if (in_) std::fclose(in_);
  }

  std::string Screen() {
    frontEnd_->Draw(system_);
    std::string all;
    for (const std::string& line : screen_->Dump()) all += line + "\n";
    return all;
  }
  void Type(const std::string& text) {
    for (char c : text) frontEnd_->ProcessKey(MappedKey{c, kModNone});
  }
  void Key(int key, int mods = kModNone) { frontEnd_->ProcessKey(MappedKey{key, mods}); }
  Edit& Input() { return *dialog_->GetDlgItem<Edit>(res::kIdcConsoleInput); }
  ListView& Levels() { return *dialog_->GetDlgItem<ListView>(res::kIdcLevelList); }
  // The screen cells of a control (between the title row and the key line).
  terminal::CellRect Cell(int id) {
    const auto& t = dialog_->Template();
    const auto layout = terminal::LayoutDialog(t, screen_->Cols(), screen_->Rows() - 2);
    for (size_t i = 0; i < t.controls.size(); ++i) {
      if (t.controls[i].id == id) {
        terminal::CellRect r = layout.controls[i];
        r.y += 1;
        return r;
      }
    }
    ADD_FAILURE() << "no control " << id;
    return {};
  }

  WindowSystem system_;
  TerminalConfig config_;
  std::FILE* out_ = nullptr;
  std::FILE* in_ = nullptr;
  std::unique_ptr<terminal::Screen> screen_;
  std::unique_ptr<TerminalFrontEnd> frontEnd_;
  std::unique_ptr<ConsoleDialog> dialog_;
};

// Sets LC_ALL for the screens opened while it lives (the screen takes its
// charset from the environment), and puts the old value back.
class LocaleForScreens {
 public:
  explicit LocaleForScreens(const char* name) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    setenv("LC_ALL", name, 1);
  }
  ~LocaleForScreens() {
    if (old_)
      setenv("LC_ALL", old_->c_str(), 1);
    else
      unsetenv("LC_ALL");
    std::setlocale(LC_CTYPE, "");
  }

 private:
  std::optional<std::string> old_;
};

TEST_F(TerminalFrontEndTest, OutsideTextIsDrawnHarmlessly) {
  LocaleForScreens ascii("C");
  Open(100, 30);
  auto& players = *dialog_->GetDlgItem<ListView>(res::kIdcPlayerList);
  players.InsertColumn(0, "Name", Alignment::kLeft, 300);
  players.InsertItem(0, "Evil\x1b[2J\x1b]0;pwned\x07 - [1.2.3.4]");
  auto& console = *dialog_->GetDlgItem<Edit>(res::kIdcConsole);
  console.ReplaceSel("say \x1b[31mred\x9b\r\n");
  dialog_->GetDlgItem(res::kIdcServerName)->SetWindowText("Host\rName");
  const std::string shown = Screen();
  EXPECT_NE(shown.find("Evil^[[2J^[]0;pwned^G"), std::string::npos) << shown;
  EXPECT_NE(shown.find("say ^[[31mred\\x9b"), std::string::npos) << shown;
  EXPECT_NE(shown.find("Host^MName"), std::string::npos) << shown;
  for (char c : shown) {
    const auto u = static_cast<unsigned char>(c);
    ASSERT_TRUE(u == '\n' || u >= 0x20) << "control byte " << int(u) << " on the screen";
  }
}

// In a UTF-8 locale a Windows-1252 name shows its own letters, each in one
// cell, so what follows it stays in its column; controls stay escaped.
TEST_F(TerminalFrontEndTest, OutsideTextShowsItsLettersInAUtf8Locale) {
  LocaleForScreens utf8("C.UTF-8");
  Open(100, 30);
  if (!screen_->Utf8()) GTEST_SKIP() << "no C.UTF-8 locale on this system";
  auto& players = *dialog_->GetDlgItem<ListView>(res::kIdcPlayerList);
  players.InsertColumn(0, "Name", Alignment::kLeft, 300);
  players.InsertItem(0, "J\xf6rg\x9b\x1b[2J - [1.2.3.4]");
  auto& console = *dialog_->GetDlgItem<Edit>(res::kIdcConsole);
  console.ReplaceSel("J\xf6rg says \x80 5\x81\r\n");
  const std::string shown = Screen();
  EXPECT_NE(shown.find("J\xc3\xb6rg\xe2\x80\xba^[[2J - [1.2.3.4]"), std::string::npos) << shown;
  EXPECT_NE(shown.find("J\xc3\xb6rg says \xe2\x82\xac 5\\x81"), std::string::npos) << shown;
  // One cell per character: the screen's rows are as wide as the terminal.
  for (const std::string& row : screen_->Dump()) EXPECT_LE(window::ShownWidth(row), 100u) << row;
}

TEST_F(TerminalFrontEndTest, EveryLabelShowsOnTheSmallestTerminal) {
  Open(80, 24);
  const std::string shown = Screen();
  for (const char* text :
       {"Server Info", "Server Name:", "Game Type:", "Running Time:", "Peak Players:", "Total Players:",
        "Terminate Server", "Players", "Current Players:", "Average Ping:", "Kick Player", "Levels",
        "Time in Level:", "Next Level", "Select Level", "Console", "Clear Console"}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  }
  EXPECT_EQ(shown.find("*Send*"), std::string::npos);  // hidden buttons are not drawn
  EXPECT_EQ(shown.find("Enlarge"), std::string::npos);
}

TEST_F(TerminalFrontEndTest, TooSmallTerminalSaysSo) {
  Open(40, 12);
  EXPECT_NE(Screen().find("Enlarge the terminal"), std::string::npos);
}

TEST_F(TerminalFrontEndTest, EnterSendsTheInputLineAndRemembersIt) {
  Open(100, 30);
  Type("status");
  Key(kKeyLeft);
  Key(kKeyBackspace);  // takes the "u" before the caret
  Type("u");
  EXPECT_EQ(Input().GetWindowText(), "status");
  Key(kKeyEnter);
  EXPECT_EQ(dialog_->commands, std::vector<int>{res::kIdcSend});
  EXPECT_EQ(Input().GetWindowText(), "");
  Type("kick 3");
  Key(kKeyEnter);
  Type("draft");
  Key(kKeyUp);
  EXPECT_EQ(Input().GetWindowText(), "kick 3");
  Key(kKeyUp);
  EXPECT_EQ(Input().GetWindowText(), "status");
  Key(kKeyUp);  // the oldest stays
  EXPECT_EQ(Input().GetWindowText(), "status");
  Key(kKeyDown);
  Key(kKeyDown);
  EXPECT_EQ(Input().GetWindowText(), "draft");
  EXPECT_EQ(frontEnd_->History().Size(), 2u);
  // Enter on an empty line sends nothing worth remembering.
  Input().SetWindowText("");
  Key(kKeyEnter);
  EXPECT_EQ(frontEnd_->History().Size(), 2u);
}

TEST_F(TerminalFrontEndTest, EscapeIsCancelAndPlainLettersTypeInTheInputLine) {
  Open(100, 30);
  Type("n");
  EXPECT_EQ(Input().GetWindowText(), "n");
  EXPECT_TRUE(dialog_->commands.empty());
  Key('n', kModAlt);  // Alt+N: "&Next Level"
  Key(kKeyEscape);
  EXPECT_EQ(dialog_->commands, (std::vector<int>{res::kIdcNextLevel, IDCANCEL}));
}

TEST_F(TerminalFrontEndTest, TabMovesTheFocusAmongTabStops) {
  Open(100, 30);
  Key(kKeyTab);
  EXPECT_EQ(dialog_->GetFocusId(), res::kIdcClearConsole);
  Key(kKeyTab);
  EXPECT_EQ(dialog_->GetFocusId(), res::kIdcConsole);
  Key(kKeyTab);  // hidden buttons and the disabled Kick are passed over
  EXPECT_EQ(dialog_->GetFocusId(), res::kIdcPlayerList);
  Key(kKeyTab);
  EXPECT_EQ(dialog_->GetFocusId(), res::kIdcLevelList);
  Key(kKeyTab, kModShift);
  Key(kKeyTab, kModShift);
  Key(kKeyTab, kModShift);
  Key(kKeyTab, kModShift);
  EXPECT_EQ(dialog_->GetFocusId(), res::kIdcConsoleInput);
}

TEST_F(TerminalFrontEndTest, ArrowsMoveTheSelectionAndLettersPressButtons) {
  Open(100, 30);
  Levels().InsertColumn(0, "World");
  for (const char* name : {"Ruins", "Hive", "Spire"}) Levels().InsertItem(Levels().GetItemCount(), name);
  ASSERT_TRUE(dialog_->SetFocus(res::kIdcLevelList));
  Key(kKeyDown);
  EXPECT_TRUE(Levels().IsItemSelected(0));
  Key(kKeyDown);
  Key(kKeyDown);
  Key(kKeyDown);  // stays on the last row
  EXPECT_TRUE(Levels().IsItemSelected(2));
  Key(kKeyUp);
  EXPECT_EQ(Levels().GetNextSelected(), 1);
  EXPECT_FALSE(dialog_->notes.empty());
  for (const auto& [id, code] : dialog_->notes) {
    EXPECT_EQ(id, res::kIdcLevelList);
    EXPECT_EQ(code, NotifyCode::kItemChanged);
  }
  Key('l', kModAlt);  // in a list the mnemonic needs Alt: "Select &Level"
  EXPECT_EQ(dialog_->commands, std::vector<int>{res::kIdcSelectLevel});
  // On a button a plain letter is enough.
  ASSERT_TRUE(dialog_->SetFocus(res::kIdcClearConsole));
  Key('l');
  EXPECT_EQ(dialog_->commands, (std::vector<int>{res::kIdcSelectLevel, res::kIdcSelectLevel}));
}

// Commands typed while a list has the focus press no button: a list takes
// letters to find its rows (the next row starting with the letter).
TEST_F(TerminalFrontEndTest, LettersTypedIntoAListPressNoButton) {
  Open(100, 30);
  auto& players = *dialog_->GetDlgItem<ListView>(res::kIdcPlayerList);
  players.InsertColumn(0, "Name");
  for (const char* name : {"Kestrel - [127.0.0.2]", "Bane - [127.0.0.3]", "Nix - [127.0.0.4]"}) {
    players.InsertItem(players.GetItemCount(), name);
  }
  Levels().InsertColumn(0, "World");
  for (const char* name : {"Ruins", "Hive", "Spire", "Hold"}) Levels().InsertItem(Levels().GetItemCount(), name);
  dialog_->GetDlgItem(res::kIdcKick)->EnableWindow(true);
  Screen();
  struct Case {
    int list;
    const char* typed;
    int selected;  // the row the letters found
  } cases[] = {
      {res::kIdcPlayerList, "kick 2", 0},  // k finds Kestrel; i, c, space, 2 find nothing
      {res::kIdcPlayerList, "ban 11", 2},  // b: Bane, a: none, n: Nix
      {res::kIdcLevelList, "ban 11", -1}, {res::kIdcLevelList, "hh", 3},  // again: the next one, Hold
      {res::kIdcLevelList, "ns", 2},                                      // from Hold, s finds Spire
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    auto& list = *dialog_->GetDlgItem<ListView>(c.list);
    if (c.list == res::kIdcLevelList && c.selected < 0) list.SelectRow(-1);
    ASSERT_TRUE(dialog_->SetFocus(c.list));
    Type(c.typed);
    EXPECT_TRUE(dialog_->commands.empty()) << dialog_->commands.front();
    EXPECT_EQ(list.GetNextSelected(), c.selected);
    EXPECT_EQ(dialog_->GetFocusId(), c.list);
  }
  EXPECT_EQ(Input().GetWindowText(), "");
  // Alt+K still kicks from the list.
  Key('k', kModAlt);
  EXPECT_EQ(dialog_->commands, std::vector<int>{res::kIdcKick});
}

TEST_F(TerminalFrontEndTest, ClicksSelectRowsPressButtonsAndDoubleClicksNotify) {
  Open(100, 30);
  Levels().InsertColumn(0, "World");
  for (const char* name : {"Ruins", "Hive", "Spire"}) Levels().InsertItem(Levels().GetItemCount(), name);
  Screen();  // the front end clicks into what it drew
  const terminal::CellRect list = Cell(res::kIdcLevelList);
  frontEnd_->ProcessClick(list.x + 4, list.y + 1, false);  // no header: row 1
  EXPECT_TRUE(Levels().IsItemSelected(1));
  EXPECT_EQ(dialog_->GetFocusId(), res::kIdcLevelList);
  frontEnd_->ProcessClick(list.x + 4, list.y + 2, true);
  EXPECT_TRUE(Levels().IsItemSelected(2));
  ASSERT_FALSE(dialog_->notes.empty());
  EXPECT_EQ(dialog_->notes.back(), std::make_pair(res::kIdcLevelList, NotifyCode::kDoubleClick));
  frontEnd_->ProcessClick(list.x + 4, list.y + list.h - 1, false);  // the empty part
  EXPECT_EQ(Levels().GetNextSelected(), -1);
  const terminal::CellRect next = Cell(res::kIdcNextLevel);
  frontEnd_->ProcessClick(next.x + next.w / 2, next.y + next.h / 2, false);
  EXPECT_EQ(dialog_->commands, std::vector<int>{res::kIdcNextLevel});
  EXPECT_EQ(dialog_->GetFocusId(), res::kIdcLevelList);  // a button click leaves the focus alone
  const terminal::CellRect kick = Cell(res::kIdcKick);   // disabled: nothing
  frontEnd_->ProcessClick(kick.x + kick.w / 2, kick.y + kick.h / 2, false);
  EXPECT_EQ(dialog_->commands.size(), 1u);
}

TEST_F(TerminalFrontEndTest, MessageBoxIsDrawnAndAnsweredByClick) {
  Open(100, 30);
  MessageBoxWindow box(system_, MakeMessageBoxModel("Are you sure you want to stop the server?", "TesselKORMServ",
                                                    kMbYesNo | kMbIconQuestion));
  ASSERT_TRUE(box.Create());
  box.ShowWindow(true);
  const std::string shown = Screen();
  EXPECT_NE(shown.find("TesselKORMServ"), std::string::npos);
  EXPECT_NE(shown.find("Are you sure you want to stop the server?"), std::string::npos);
  const size_t yes = shown.find("[ Yes ]"), no = shown.find("[ No ]");
  ASSERT_NE(yes, std::string::npos);
  ASSERT_NE(no, std::string::npos);
  EXPECT_LT(yes, no);
  // Click "No": find its cell in the dump.
  const auto lines = screen_->Dump();
  int row = -1, col = -1;
  for (size_t y = 0; y < lines.size() && row < 0; ++y) {
    if (const size_t x = lines[y].find("[ No ]"); x != std::string::npos) {
      row = static_cast<int>(y);
      col = static_cast<int>(x);
    }
  }
  frontEnd_->ProcessClick(col + 2, row, false);
  EXPECT_EQ(system_.RunModal(box), IDNO);  // ended already
  box.Destroy();
}

TEST_F(TerminalFrontEndTest, StopSignalTerminatesAndAnswersYes) {
  Open(100, 30);
  const MessageBoxModel question = MakeMessageBoxModel("Stop?", "Q", kMbYesNo);
  EXPECT_FALSE(frontEnd_->AnswerMessageBox(question).has_value());  // shown to the operator
  frontEnd_->RequestStop();
  EXPECT_EQ(dialog_->commands, std::vector<int>{res::kIdcTerminate});
  EXPECT_EQ(dialog_->stopAnswers, std::vector<int>{IDYES});
  EXPECT_TRUE(frontEnd_->StopRequested());
  // Any other question after the stop is one nobody is there to answer.
  EXPECT_EQ(frontEnd_->AnswerMessageBox(question), std::optional<int>(IDNO));
  EXPECT_EQ(frontEnd_->AnswerMessageBox(MakeMessageBoxModel("Oops", "E", kMbOk)), std::optional<int>(IDOK));
}

// A stop (here: the terminal's input ending, as when its window closes)
// that finds a window open over the console, such as "Ban..." or the
// question before a ban of 127.0.0.1, closes it as Escape would, so nothing
// is confirmed for the operator, and then reaches the console all the same.
TEST_F(TerminalFrontEndTest, AStopClosesWhatIsOpenOverTheConsoleAndStillStops) {
  struct Case {
    const char* what;
    bool question;  // a Yes/No box; otherwise the "Ban..." dialog
    int answer;     // how it ended
  } cases[] = {
      {"the question before a ban", true, IDNO},
      {"the Ban dialog", false, IDCANCEL},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TearDown();
    Open(100, 30);
    std::unique_ptr<Window> over;
    if (c.question) {
      over = std::make_unique<MessageBoxWindow>(
          system_, MakeMessageBoxModel("Ban 127.0.0.1?", "KORMServ", kMbYesNo | kMbIconQuestion));
    } else {
      over = std::make_unique<Dialog>(system_, *res::LoadDialogTemplate(res::kIddBan));
    }
    ASSERT_TRUE(over->Create());
    over->ShowWindow(true);
    frontEnd_->Wait(1000);  // the input (/dev/null) is at its end
    ASSERT_TRUE(frontEnd_->StopRequested());
    EXPECT_TRUE(dialog_->commands.empty());  // the window over it came first
    EXPECT_EQ(system_.RunModal(*over), c.answer);
    over->Destroy();
    // Back in the console's loop: the stop goes on there, without waiting.
    const auto before = std::chrono::steady_clock::now();
    frontEnd_->Wait(5000);
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(4));
    EXPECT_EQ(dialog_->commands, std::vector<int>{res::kIdcTerminate});
    EXPECT_EQ(dialog_->stopAnswers, std::vector<int>{IDYES});
    // Delivered once: later waits sleep.
    frontEnd_->Wait(20);
    EXPECT_EQ(dialog_->commands, std::vector<int>{res::kIdcTerminate});
  }
}

// Input from /dev/null (or a terminal that closed) is ready at once and for
// ever with nothing in it: the first wait takes that as a stop, as SIGHUP,
// and later waits sleep instead of spinning on it.
TEST_F(TerminalFrontEndTest, TheEndOfInputStopsAndIsNotWaitedOnAgain) {
  Open(100, 30);
  frontEnd_->Wait(10'000);
  EXPECT_TRUE(frontEnd_->StopRequested());
  EXPECT_EQ(dialog_->commands, std::vector<int>{res::kIdcTerminate});
  const auto before = std::chrono::steady_clock::now();
  frontEnd_->Wait(60);
  EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(50));
  EXPECT_EQ(dialog_->commands.size(), 1u);
}

TEST(TerminalInputEnd, OnlyAReadyStreamWithNothingInItHasEnded) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  EXPECT_FALSE(terminal::InputAtEnd(fds[0]));  // open and empty: waiting for keys
  ASSERT_EQ(write(fds[1], "k", 1), 1);
  EXPECT_FALSE(terminal::InputAtEnd(fds[0]));  // a key is there
  char c = 0;
  ASSERT_EQ(read(fds[0], &c, 1), 1);
  close(fds[1]);
  EXPECT_TRUE(terminal::InputAtEnd(fds[0]));  // the writer is gone
  close(fds[0]);
  const int null = open("/dev/null", O_RDONLY);
  ASSERT_GE(null, 0);
  EXPECT_TRUE(terminal::InputAtEnd(null));
  close(null);
  EXPECT_FALSE(terminal::InputAtEnd(-1));
}

// The window is refused where it cannot be drawn, with a reason that names
// the way to run without it.
TEST(TerminalRefusal, DumbTerminalsAndBackgroundJobsAreRefused) {
  EXPECT_EQ(terminal::WindowRefusal(terminal::TtyTraits{"xterm", true, true}), "");
  for (const terminal::TtyTraits& t :
       {terminal::TtyTraits{"dumb", false, true}, terminal::TtyTraits{"xterm", true, false}}) {
    const std::string why = terminal::WindowRefusal(t);
    EXPECT_NE(why.find("-headless"), std::string::npos) << why;
  }
  EXPECT_NE(terminal::WindowRefusal(terminal::TtyTraits{"dumb", false, true}).find("\"dumb\""), std::string::npos);
  EXPECT_NE(terminal::WindowRefusal(terminal::TtyTraits{"xterm", true, false}).find("background"), std::string::npos);
  // The descriptions: dumb cannot place the cursor, xterm can; an unknown
  // name is left to the screen's fallback.
  EXPECT_FALSE(terminal::ProbeTty("dumb", -1, -1).canPlaceCursor);
  EXPECT_TRUE(terminal::ProbeTty("xterm", -1, -1).canPlaceCursor);
  EXPECT_TRUE(terminal::ProbeTty("no-such-terminal-here", -1, -1).canPlaceCursor);
  EXPECT_TRUE(terminal::ProbeTty("xterm", -1, -1).foreground);  // no terminal: nothing to say
}

TEST(TerminalHistory, KeepsTheNewestAndSkipsRepeats) {
  terminal::InputHistory h(3);
  for (const char* c : {"a", "b", "b", "c", "d"}) h.Add(c);
  EXPECT_EQ(h.Size(), 3u);
  EXPECT_EQ(h.Older("typed"), "d");
  EXPECT_EQ(h.Older(""), "c");
  EXPECT_EQ(h.Older(""), "b");
  EXPECT_FALSE(h.Older("").has_value());
  EXPECT_EQ(h.Newer(), "c");
  EXPECT_EQ(h.Newer(), "d");
  EXPECT_EQ(h.Newer(), "typed");
  EXPECT_FALSE(h.Newer().has_value());
}

}  // namespace

namespace {

// The keys an operator can find: the key line, the function keys of the
// buttons without a letter, the help box over everything.
TEST_F(TerminalFrontEndTest, FunctionKeysPressButtonsTheKeyLineNames) {
  config_.helpNotes = {"  kick <id>          drop that client"};
  Open(80, 24);
  const std::string shown = Screen();
  const std::string keyLine = screen_->Dump().back();
  for (const char* hint : {"F1 Help", "Enter Send", "F2 Clear Console", "F10 Terminate Server"}) {
    EXPECT_NE(keyLine.find(hint), std::string::npos) << hint << "\n" << shown;
  }
  Key(kKeyF1 + 1);
  Key(kKeyF1 + 9);
  EXPECT_EQ(dialog_->commands, (std::vector<int>{res::kIdcClearConsole, res::kIdcTerminate}));

  Key(kKeyF1);
  EXPECT_NE(Screen().find("Alt+letter"), std::string::npos);
  Key(kKeyEnd);  // the notes come last
  const std::string help = Screen();
  EXPECT_NE(help.find("kick <id>"), std::string::npos) << help;
  // While the help shows, keys are its own: Escape closes it and reaches
  // nothing else, and F2 presses nothing.
  Key(kKeyEscape);
  EXPECT_EQ(Screen().find("kick <id>"), std::string::npos);
  Key(kKeyF1);
  Key(kKeyF1 + 1);
  EXPECT_EQ(dialog_->commands.size(), 2u);
}

TEST_F(TerminalFrontEndTest, TheWheelScrollsTheListUnderThePointer) {
  Open(80, 24);
  auto& players = *dialog_->GetDlgItem<ListView>(res::kIdcPlayerList);
  players.InsertColumn(0, "Name");
  for (int i = 0; i < 10; ++i) players.InsertItem(i, "P" + std::to_string(i) + " - [10.0.0." + std::to_string(i) + "]");
  Screen();
  const terminal::CellRect list = Cell(res::kIdcPlayerList);
  const int visible = list.h - 1;  // below the header
  ASSERT_LT(visible, 10);
  struct Step {
    int lines, top;
  } steps[] = {{3, 3}, {-1, 2}, {-10, 0}, {100, 10 - visible}};
  for (const Step& step : steps) {
    frontEnd_->ProcessWheel(list.x + 4, list.y + 2, step.lines);
    EXPECT_EQ(players.GetTopIndex(), step.top) << step.lines;
  }
  const std::string shown = Screen();
  EXPECT_NE(shown.find(std::to_string(10 - visible) + " more"), std::string::npos) << shown;
  EXPECT_NE(shown.find("P9 - [10.0.0.9]"), std::string::npos) << shown;
  // Elsewhere the wheel moves no list.
  frontEnd_->ProcessWheel(0, 0, -3);
  EXPECT_EQ(players.GetTopIndex(), 10 - visible);
}

}  // namespace

namespace {

// Every page or wheel step moves what shows, the first after a turn too:
// the console from the input line, the wheel over it, and a list.
TEST_F(TerminalFrontEndTest, EveryPageAndWheelStepMovesTheView) {
  Open(100, 30);
  auto& console = *dialog_->GetDlgItem<Edit>(res::kIdcConsole);
  for (int i = 0; i < 100; ++i) console.ReplaceSel("line " + std::to_string(i) + "\r\n");
  Screen();
  const int visible = console.GetVisibleLineCount();
  ASSERT_GT(visible, 3);
  const int page = visible - 1;
  const terminal::CellRect out = Cell(res::kIdcConsole);
  const int end = console.GetFirstVisibleLine();
  ASSERT_GT(end, 3 * page);
  struct Step {
    int key;    // a key from the input line, or 0 for the wheel
    int lines;  // the wheel's lines
    int moved;  // how far the first shown line moves
  } steps[] = {
      {kKeyPageUp, 0, -page},
      {kKeyPageUp, 0, -page},
      {kKeyPageDown, 0, page},
      {kKeyPageUp, 0, -page},
      {0, 3, 3},
      {0, -3, -3},
      {0, 3, 3},
      {kKeyPageDown, 0, page},
  };
  int first = end;
  for (const Step& step : steps) {
    if (step.key != 0)
      Key(step.key);
    else
      frontEnd_->ProcessWheel(out.x + 2, out.y + 2, step.lines);
    first += step.moved;
    EXPECT_EQ(console.GetFirstVisibleLine(), first) << "key " << step.key << " wheel " << step.lines;
  }
  EXPECT_EQ(dialog_->GetFocusId(), res::kIdcConsoleInput);

  // A list: each page moves the view by a page and the selection with it.
  Levels().InsertColumn(0, "World");
  for (int i = 0; i < 40; ++i) Levels().InsertItem(i, "Level " + std::to_string(i));
  Screen();
  const int rows = terminal::ListVisibleRows(Levels(), Cell(res::kIdcLevelList));
  ASSERT_LT(2 * rows, 40);
  ASSERT_TRUE(dialog_->SetFocus(res::kIdcLevelList));
  Key(kKeyDown);
  Key(kKeyPageDown);
  EXPECT_EQ(Levels().GetTopIndex(), rows);
  EXPECT_EQ(Levels().GetNextSelected(), rows);
  Key(kKeyPageDown);
  Key(kKeyPageUp);
  EXPECT_EQ(Levels().GetTopIndex(), rows);
  EXPECT_EQ(Levels().GetNextSelected(), rows);
  Key(kKeyPageUp);
  EXPECT_EQ(Levels().GetTopIndex(), 0);
  EXPECT_EQ(Levels().GetNextSelected(), 0);
}

// The key table the key line and the help are made from is true: every key
// it names does something where it says, in the console window.
TEST_F(TerminalFrontEndTest, EveryKeyOfTheKeyTableDoesSomethingWhereItSays) {
  struct Snapshot {
    int focus;
    std::string input;
    int caret, consoleTop, selected, listTop;
    size_t commands;
    bool help;
    bool operator==(const Snapshot&) const = default;
  };
  auto snap = [this] {
    const auto& console = *dialog_->GetDlgItem<Edit>(res::kIdcConsole);
    return Snapshot{dialog_->GetFocusId(),         Input().GetWindowText(),    Input().GetCaret(),
                    console.GetFirstVisibleLine(), Levels().GetNextSelected(), Levels().GetTopIndex(),
                    dialog_->commands.size(),      frontEnd_->HelpOpen()};
  };
  const std::map<KeyArea, int> focusFor = {{KeyArea::kAnywhere, res::kIdcConsoleInput},
                                           {KeyArea::kInputLine, res::kIdcConsoleInput},
                                           {KeyArea::kOutput, res::kIdcConsole},
                                           {KeyArea::kList, res::kIdcLevelList},
                                           {KeyArea::kButton, res::kIdcClearConsole}};
  int checked = 0;
  for (const KeyBinding& b : KeyTable()) {
    if (b.area == KeyArea::kCombo) continue;  // the console window has none
    SCOPED_TRACE(b.keys);
    TearDown();
    Open(100, 30);
    auto& console = *dialog_->GetDlgItem<Edit>(res::kIdcConsole);
    for (int i = 0; i < 100; ++i) console.ReplaceSel("line " + std::to_string(i) + "\r\n");
    Levels().InsertColumn(0, "World");
    for (int i = 0; i < 40; ++i) Levels().InsertItem(i, "Level " + std::to_string(i));
    Screen();
    Levels().SelectRow(5);
    Type("status");
    Key(kKeyEnter);
    Type("draft");
    dialog_->commands.clear();
    ASSERT_TRUE(dialog_->SetFocus(focusFor.at(b.area)));
    EXPECT_EQ(AreaOf(dialog_->GetFocus(), res::kIdcConsoleInput),
              b.area == KeyArea::kAnywhere ? KeyArea::kInputLine : b.area);
    for (const MappedKey& press : b.presses) {
      const Snapshot before = snap();
      frontEnd_->ProcessKey(press);
      EXPECT_FALSE(snap() == before) << "key " << press.key << " mods " << press.modifiers << " did nothing";
      if (frontEnd_->HelpOpen()) Key(kKeyF1);  // closes it again
      ++checked;
    }
  }
  EXPECT_GT(checked, 20);
}

// The key line names the focused area's keys from the table, PgUp and PgDn
// where they scroll; the help lists the table's keys, no combo box where the
// window has none, and stops at its last line.
TEST_F(TerminalFrontEndTest, TheKeyLineAndTheHelpComeFromTheKeyTable) {
  Open(100, 30);
  for (const int id : {res::kIdcConsoleInput, res::kIdcConsole, res::kIdcLevelList, res::kIdcClearConsole}) {
    ASSERT_TRUE(dialog_->SetFocus(id));
    const KeyArea area = AreaOf(dialog_->GetFocus(), res::kIdcConsoleInput);
    const std::vector<KeyHint> line = frontEnd_->KeyLine(*dialog_);
    for (const KeyBinding& b : KeyTable()) {
      if (b.hint.empty() || (b.area != area && b.area != KeyArea::kAnywhere)) continue;
      const bool named = std::any_of(line.begin(), line.end(),
                                     [&](const KeyHint& h) { return h.key == b.hintKeys && h.action == b.hint; });
      EXPECT_TRUE(named) << id << ": " << b.hintKeys << " " << b.hint;
    }
  }
  ASSERT_TRUE(dialog_->SetFocus(res::kIdcConsoleInput));
  std::string keyLine = (Screen(), screen_->Dump().back());
  EXPECT_NE(keyLine.find("PgUp PgDn Scroll"), std::string::npos) << keyLine;
  EXPECT_NE(keyLine.find("Tab Next"), std::string::npos) << keyLine;
  EXPECT_NE(keyLine.find("History"), std::string::npos) << keyLine;

  const std::vector<std::string> help = frontEnd_->HelpLines();
  const std::string all = [&] {
    std::string joined;
    for (const std::string& l : help) joined += l + "\n";
    return joined;
  }();
  for (const KeyBinding& b : KeyTable()) {
    if (b.area == KeyArea::kCombo)
      EXPECT_EQ(all.find(b.help), std::string::npos) << b.help;
    else
      EXPECT_NE(all.find(b.help), std::string::npos) << b.help;
  }
  EXPECT_EQ(all.find("ombo"), std::string::npos) << all;
  EXPECT_NE(all.find("F10"), std::string::npos) << all;

  // On a short terminal the help scrolls to its last line and no further.
  TearDown();
  config_.helpNotes = {"Console commands", "  last note"};
  Open(80, 24);
  Key(kKeyF1);
  for (int i = 0; i < 20; ++i) Key(kKeyPageDown);
  std::string shown = Screen();
  EXPECT_NE(shown.find("last note"), std::string::npos) << shown;
  const auto rows = screen_->Dump();
  int noteRow = -1;
  for (size_t y = 0; y < rows.size(); ++y) {
    if (rows[y].find("last note") != std::string::npos) noteRow = static_cast<int>(y);
  }
  // The note stands on the box's last inner row: the frame follows at once.
  ASSERT_GE(noteRow, 0);
  ASSERT_LT(noteRow + 1, static_cast<int>(rows.size()));
  const std::string& below = rows[static_cast<size_t>(noteRow) + 1];
  // (Drawn with line characters, or where the terminal has none, as dumped.)
  EXPECT_TRUE(below.find("\u2500") != std::string::npos || below.find("qqq") != std::string::npos) << shown;
  Key(kKeyDown);
  EXPECT_EQ(Screen(), shown);
}

TEST_F(TerminalFrontEndTest, TheTooSmallNoticeIsWholeOnATinyTerminal) {
  Open(20, 8);
  Screen();
  std::string shown;
  for (const std::string& line : screen_->Dump()) shown += line + " ";
  for (const char* word : {"Enlarge", "terminal", "80", "24", "whole", "window"}) {
    EXPECT_NE(shown.find(word), std::string::npos) << word << "\n" << shown;
  }
}

}  // namespace

// A list without a header tells of hidden rows on its last line; that line
// then holds no row, so no name is covered by the sign, and the keyboard
// and the mouse reach only the rows that are shown whole.
TEST_F(TerminalFrontEndTest, TheSignOfHiddenRowsCoversNoRow) {
  std::vector<std::string> names;
  for (int i = 10; i < 70; ++i) names.push_back(std::to_string(i) + "-Refinery");
  for (const auto& [cols, rows] : std::vector<std::pair<int, int>>{{80, 24}, {99, 31}, {160, 50}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    TearDown();
    Open(cols, rows);
    Levels().InsertColumn(0, "World");
    for (const std::string& name : names) Levels().InsertItem(Levels().GetItemCount(), name);
    const std::vector<std::string> lines = [&] {
      Screen();
      return screen_->Dump();
    }();
    const terminal::CellRect r = Cell(res::kIdcLevelList);
    ASSERT_GT(r.h, 1);
    ASSERT_LT(r.h, static_cast<int>(names.size()));  // some rows are hidden
    const int shown = terminal::ListVisibleRows(Levels(), r);
    EXPECT_EQ(shown, r.h - 1);
    for (int i = 0; i < r.h; ++i) {
      const std::string& line = lines[static_cast<size_t>(r.y + i)];
      const std::string& name = names[static_cast<size_t>(i)];
      if (i < shown) {
        EXPECT_NE(line.find(name), std::string::npos) << line;
        EXPECT_EQ(line.find("more"), std::string::npos) << line;
        EXPECT_EQ(terminal::ListRowAt(Levels(), r, r.y + i), i);
      } else {
        EXPECT_EQ(line.find(name.substr(0, 3)), std::string::npos) << line;
        EXPECT_NE(line.find(std::to_string(names.size() - static_cast<size_t>(shown)) + " more"), std::string::npos)
            << line;
        EXPECT_EQ(terminal::ListRowAt(Levels(), r, r.y + i), -1);
      }
    }
    // Scrolled to the end, the last name is shown whole above the sign.
    ASSERT_TRUE(dialog_->SetFocus(res::kIdcLevelList));
    Key(kKeyEnd);
    const std::string all = Screen();
    EXPECT_NE(all.find(names.back()), std::string::npos) << all;
  }
}

namespace {

// A long value text takes the room its row has, and where it must still be
// cut, the cut is marked with "~" as in the player list.
TEST_F(TerminalFrontEndTest, ValueTextsUseTheRoomAndMarkACut) {
  struct Case {
    int cols, rows;
    bool whole;
  } cases[] = {{80, 24, false}, {100, 30, true}, {160, 50, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
    TearDown();
    Open(c.cols, c.rows);
    dialog_->GetDlgItem(res::kIdcServerName)->SetWindowText("KORMServ Demo Deathmatch");
    dialog_->GetDlgItem(res::kIdcGameType)->SetWindowText("Team Deathmatch");
    const std::string shown = Screen();
    for (const std::string text : {"KORMServ Demo Deathmatch", "Team Deathmatch"}) {
      const size_t at = shown.find(text.substr(0, 8));
      ASSERT_NE(at, std::string::npos) << shown;
      const size_t end = shown.find_first_of("\n", at);
      // The text whole, or its start up to the room's end and the mark.
      std::string rest = shown.substr(at, end - at);
      rest = rest.substr(0, rest.find("  "));
      if (c.whole) {
        EXPECT_EQ(rest, text) << shown;
      } else {
        ASSERT_GE(rest.size(), 9u) << shown;
        EXPECT_EQ(rest.back(), '~') << shown;
        EXPECT_EQ(text.substr(0, rest.size() - 1), rest.substr(0, rest.size() - 1)) << shown;
      }
    }
  }
}

}  // namespace

namespace {

// A selected row left out of view by a resize comes back into it, so Kick
// never acts on a player nobody can see; between resizes the wheel still
// moves the view away from the selection.
TEST_F(TerminalFrontEndTest, TheSelectedRowStaysInViewWhenTheTerminalIsResized) {
  Open(160, 50);
  auto& players = *dialog_->GetDlgItem<ListView>(res::kIdcPlayerList);
  players.InsertColumn(0, "Name");
  for (int i = 0; i < 16; ++i) players.InsertItem(i, "P" + std::to_string(i) + " - [10.0.0." + std::to_string(i) + "]");
  Screen();
  // All sixteen show; the operator selects the last but one and rolls the
  // wheel (the focus marker goes, the selection stays).
  players.SelectRow(14);
  const terminal::CellRect big = Cell(res::kIdcPlayerList);
  frontEnd_->ProcessWheel(big.x + 4, big.y + 2, -5);
  Screen();
  ASSERT_EQ(players.GetTopIndex(), 0);
  ASSERT_EQ(players.GetFocusedRow(), -1);
  for (auto [cols, rows] : {std::pair{80, 24}, std::pair{100, 30}, std::pair{160, 50}, std::pair{80, 24}}) {
    SCOPED_TRACE(std::to_string(cols) + "x" + std::to_string(rows));
    resize_term(rows, cols);
    const std::string shown = Screen();
    const terminal::CellRect r = Cell(res::kIdcPlayerList);
    const int visible = terminal::ListVisibleRows(players, r);
    EXPECT_TRUE(players.IsItemSelected(14));
    EXPECT_LE(players.GetTopIndex(), 14);
    EXPECT_GT(players.GetTopIndex() + visible, 14) << shown;
    EXPECT_NE(shown.find("P14 - [10.0.0.14]"), std::string::npos) << shown;
  }
  // The wheel moves the view off the selection again, and it stays there.
  const terminal::CellRect small = Cell(res::kIdcPlayerList);
  frontEnd_->ProcessWheel(small.x + 4, small.y + 2, -20);
  Screen();
  EXPECT_EQ(players.GetTopIndex(), 0);
  EXPECT_EQ(Screen().find("P14 - [10.0.0.14]"), std::string::npos);
}

}  // namespace

}  // namespace platform_test
