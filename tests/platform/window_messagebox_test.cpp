// Message boxes shown in a nested loop and answered by keys, or answered at
// once by the front end; and the sanitizing of outside text.

#include <gtest/gtest.h>

#include "platform/window/MessageBox.h"
#include "platform/window/Sanitize.h"
#include "tests/platform/window_fakes.h"

namespace {

using namespace win;

// One row of the parameterised key test: name labels the generated test, flags pick the buttons
// and icon, keys are fed in order, and answer is the id MessageBox must return.
struct BoxCase {
  const char* name;
  unsigned flags;
  std::vector<int> keys;
  int answer;
};

class BoxKeys : public wintest::WindowFixtureBase, public ::testing::TestWithParam<BoxCase> {};

// The check runs while the box is still up, so it reads the active modal window and its model
// rather than anything MessageBox returns.
TEST_P(BoxKeys, KeysAnswerTheBox) {
  const BoxCase& c = GetParam();
  bool sawBox = false;
  fe.Then([&] {
    auto* box = dynamic_cast<MessageBoxWindow*>(system.ActiveModalWindow());
    ASSERT_NE(box, nullptr);
    sawBox = box->IsVisible() && box->Model().text == "Sure?" && box->GetWindowText() == "Cap";
  });
  // Keys are queued before the call because MessageBox only returns once the box has been answered
  // inside its own loop.
  for (int k : c.keys) fe.Key(k);
  EXPECT_EQ(MessageBox(system, nullptr, "Sure?", "Cap", c.flags), c.answer);
  EXPECT_TRUE(sawBox);
  // After the answer the box must be gone from the z-order, and the front end must not have
  // stalled waiting for input that never came.
  EXPECT_TRUE(system.ZOrder().empty());
  EXPECT_FALSE(fe.stalled);
}

// The last lambda makes each case's name the test name; for example "YesIgnoredOnOkBox" sends 'y',
// which an OK-only box does not act on, then Escape, which closes it with IDOK.
INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxKeys,
    ::testing::Values(BoxCase{"YesKey", kMbYesNo | kMbIconQuestion, {'Y'}, IDYES},
                      BoxCase{"NoKey", kMbYesNo, {'n'}, IDNO},
                      BoxCase{"EscapeIsNo", kMbYesNo, {kKeyEscape}, IDNO},
                      BoxCase{"EnterOnFirstIsYes", kMbYesNo, {kKeyEnter}, IDYES},
                      BoxCase{"TabThenEnterIsNo", kMbYesNo, {kKeyTab, kKeyEnter}, IDNO},
                      BoxCase{"YesIgnoredOnOkBox", kMbOk | kMbIconError, {'y', kKeyEscape}, IDOK},
                      BoxCase{"EnterOnOkBox", kMbOk, {kKeyEnter}, IDOK}),
    [](const auto& info) { return info.param.name; });

// The fatal error routine posts the quit and then the start handler shows
// one more box: that box must wait for its answer, and the quit must still
// end the program afterwards.
TEST(MessageBoxQuit, PendingQuitDoesNotDismissTheBox) {
  wintest::WindowFixtureBase f;
  // The quit is posted before the box exists, so it is already pending when the box's loop starts.
  f.system.PostQuitMessage(0);
  bool shown = false;
  f.fe.Then([&] { shown = dynamic_cast<MessageBoxWindow*>(f.system.ActiveModalWindow()) != nullptr; });
  f.fe.Key('n');
  EXPECT_EQ(MessageBox(f.system, nullptr, "Unable to start", "C", kMbYesNo), IDNO);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(f.fe.stalled);
  // The box returned its own answer and the quit is still pending afterwards.
  EXPECT_TRUE(f.system.QuitPending());
}

TEST(MessageBoxFrontEnd, FrontEndMayAnswerWithoutShowing) {
  wintest::WindowFixtureBase f;
  // A queued front-end answer makes MessageBox return at once; the text is still recorded, and
  // nothing waits.
  f.fe.answers.push_back(IDYES);
  EXPECT_EQ(MessageBox(f.system, nullptr, "Stop?", "C", kMbYesNo), IDYES);
  EXPECT_EQ(f.fe.boxes, std::vector<std::string>{"Stop?"});
  EXPECT_TRUE(f.fe.waits.empty());
  const MessageBoxModel m = MakeMessageBoxModel("t", "c", kMbYesNo | kMbIconQuestion);
  EXPECT_EQ(m.Icon(), MessageBoxIcon::Question);
  // A yes/no box lists its buttons as Yes then No.
  EXPECT_EQ(m.buttons, (std::vector<int>{IDYES, IDNO}));
}

TEST(Sanitize, ControlAndHighBytes) {
  struct {
    std::string in, terminal, stream;
  } cases[] = {
      {"plain text 100%", "plain text 100%", "plain text 100%"},
      {"a\tb", "a\tb", "a\tb"},
      {"\x1b[2Jwiped", "^[[2Jwiped", "^[[2Jwiped"},
      {std::string("nul\0x", 5), "nul^@x", "nul^@x"},
      {"cr\rlf\n", "cr^Mlf^J", "cr^Mlf^J"},
      {"del\x7f", "del^?", "del^?"},
      {"caf\xe9 \x9b", "caf\\xe9 \\x9b", "caf\xe9 \x9b"},
  };
  // Both sanitizers write control bytes in caret form and keep tab; they differ only on bytes
  // above 0x7F, which the terminal form writes as \x escapes and the stream form keeps unchanged.
  for (const auto& c : cases) {
    EXPECT_EQ(SanitizeForTerminal(c.in), c.terminal);
    EXPECT_EQ(SanitizeForStream(c.in), c.stream);
  }
}

}  // namespace
