// Message boxes shown in a nested loop and answered by keys, or answered at
// once by the front end; and the sanitizing of outside text.

#include <gtest/gtest.h>

#include "platform/window/MessageBox.h"
#include "platform/window/Sanitize.h"
#include "tests/platform/WindowFakes.h"

namespace platform_test {

namespace {

using namespace window;

struct BoxKey {
  int key;
  int modifiers = kModNone;
};

struct BoxCase {
  const char* name;
  unsigned flags;
  std::vector<BoxKey> keys;
  int answer;
};

class BoxKeys : public platform_test::WindowFixtureBase, public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxKeys, KeysAnswerTheBox) {
  const BoxCase& c = GetParam();
  bool sawBox = false;
  fe.Then([&] {
    auto* box = dynamic_cast<MessageBoxWindow*>(system.ActiveModalWindow());
    ASSERT_NE(box, nullptr);
    sawBox = box->IsVisible() && box->Model().text == "Sure?" && box->GetWindowText() == "Cap";
  });
  for (const BoxKey& k : c.keys) fe.Key(k.key, k.modifiers);
  EXPECT_EQ(MessageBox(system, nullptr, "Sure?", "Cap", c.flags), c.answer);
  EXPECT_TRUE(sawBox);
  EXPECT_TRUE(system.ZOrder().empty());
  EXPECT_FALSE(fe.stalled);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, BoxKeys,
    ::testing::Values(BoxCase{"AltYIsYes", kMbYesNo | kMbIconQuestion, {{'Y', kModAlt}}, IDYES},
                      BoxCase{"AltNIsNo", kMbYesNo, {{'n', kModAlt}}, IDNO},
                      // Plain letters (a command typed on) answer nothing.
                      BoxCase{"PlainLettersAnswerNothing", kMbYesNo, {{'y'}, {'n'}, {' '}, {kKeyEscape}}, IDNO},
                      BoxCase{"EscapeIsNo", kMbYesNo, {{kKeyEscape}}, IDNO},
                      BoxCase{"EnterOnFirstIsYes", kMbYesNo, {{kKeyEnter}}, IDYES},
                      BoxCase{"TabThenEnterIsNo", kMbYesNo, {{kKeyTab}, {kKeyEnter}}, IDNO},
                      // No first: typing "lo" and Enter after an Escape keeps the server.
                      BoxCase{"EnterOnSecondDefaultIsNo", kMbYesNo | kMbDefButton2, {{'l'}, {'o'}, {kKeyEnter}}, IDNO},
                      BoxCase{"MovedToYesThenEnterIsYes", kMbYesNo | kMbDefButton2, {{kKeyLeft}, {kKeyEnter}}, IDYES},
                      BoxCase{"YesIgnoredOnOkBox", kMbOk | kMbIconError, {{'y', kModAlt}, {kKeyEscape}}, IDOK},
                      BoxCase{"EnterOnOkBox", kMbOk, {{kKeyEnter}}, IDOK}),
    [](const auto& info) { return info.param.name; });

// The fatal error routine posts the quit and then the start handler shows
// one more box: that box must wait for its answer, and the quit must still
// end the program afterwards.
TEST(MessageBoxQuit, PendingQuitDoesNotDismissTheBox) {
  platform_test::WindowFixtureBase f;
  f.system.PostQuitMessage(0);
  bool shown = false;
  f.fe.Then([&] { shown = dynamic_cast<MessageBoxWindow*>(f.system.ActiveModalWindow()) != nullptr; });
  f.fe.Key('n', kModAlt);
  EXPECT_EQ(MessageBox(f.system, nullptr, "Unable to start", "C", kMbYesNo), IDNO);
  EXPECT_TRUE(shown);
  EXPECT_FALSE(f.fe.stalled);
  EXPECT_TRUE(f.system.QuitPending());
}

TEST(MessageBoxFrontEnd, FrontEndMayAnswerWithoutShowing) {
  platform_test::WindowFixtureBase f;
  f.fe.answers.push_back(IDYES);
  EXPECT_EQ(MessageBox(f.system, nullptr, "Stop?", "C", kMbYesNo), IDYES);
  EXPECT_EQ(f.fe.boxes, std::vector<std::string>{"Stop?"});
  EXPECT_TRUE(f.fe.waits.empty());
  const MessageBoxModel m = MakeMessageBoxModel("t", "c", kMbYesNo | kMbIconQuestion);
  EXPECT_EQ(m.Icon(), MessageBoxIcon::kQuestion);
  EXPECT_EQ(m.buttons, (std::vector<int>{IDYES, IDNO}));
  EXPECT_EQ(m.focusedButton, 0);
  EXPECT_EQ(MakeMessageBoxModel("t", "c", kMbYesNo | kMbDefButton2).focusedButton, 1);
  EXPECT_EQ(MakeMessageBoxModel("t", "c", kMbOk | kMbDefButton2).focusedButton, 0);  // one button only
}

// Outside text is Windows-1252: printable characters show as themselves
// (decoded for UTF-8, escaped for ASCII, kept for a Windows-1252 device);
// controls and the code page's undefined bytes never leave raw.
TEST(ShowText, DecodesTheGamesCodePageAndEscapesControls) {
  struct {
    std::string in, utf8, ascii, cp1252;
  } cases[] = {
      {"plain text 100%", "plain text 100%", "plain text 100%", "plain text 100%"},
      {"a\tb", "a\tb", "a\tb", "a\tb"},
      {"\x1b[2Jwiped", "^[[2Jwiped", "^[[2Jwiped", "^[[2Jwiped"},
      {std::string("nul\0x", 5), "nul^@x", "nul^@x", "nul^@x"},
      {"cr\rlf\n", "cr^Mlf^J", "cr^Mlf^J", "cr^Mlf^J"},
      {"del\x7f", "del^?", "del^?", "del^?"},
      {"J\xf6rg", "J\xc3\xb6rg", "J\\xf6rg", "J\xf6rg"},
      {"caf\xe9 \xff\xa0\xa9", "caf\xc3\xa9 \xc3\xbf\xc2\xa0\xc2\xa9", "caf\\xe9 \\xff\\xa0\\xa9",
       "caf\xe9 \xff\xa0\xa9"},
      // 0x80-0x9F are characters of the code page, not C1 controls ...
      {"\x80\x8a\x9f", "\xe2\x82\xac\xc5\xa0\xc5\xb8", "\\x80\\x8a\\x9f", "\x80\x8a\x9f"},
      // ... so 0x9B (CSI to an 8-bit terminal) becomes U+203A and is never
      // written as the byte itself to a UTF-8 or ASCII device.
      {"\x1b\x9b"
       "31m",
       "^[\xe2\x80\xba"
       "31m",
       "^[\\x9b31m",
       "^[\x9b"
       "31m"},
      // ... except the five it leaves undefined, which stay escaped.
      {"\x81\x8d\x8f\x90\x9d", "\\x81\\x8d\\x8f\\x90\\x9d", "\\x81\\x8d\\x8f\\x90\\x9d", "\\x81\\x8d\\x8f\\x90\\x9d"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(ShowText(c.in, Charset::kUtf8), c.utf8);
    EXPECT_EQ(ShowText(c.in, Charset::kAscii), c.ascii);
    EXPECT_EQ(ShowText(c.in, Charset::kWindows1252), c.cp1252);
  }
}

// Every byte decodes to valid UTF-8 without a C0 or C1 control in it.
TEST(ShowText, NoByteLeavesAControlInUtf8) {
  for (int b = 0; b < 256; ++b) {
    const std::string shown = ShowText(std::string(1, static_cast<char>(b)), Charset::kUtf8);
    SCOPED_TRACE(b);
    ASSERT_FALSE(shown.empty());
    // An escape is ASCII, one cell a byte; a character is one cell.
    const bool escaped = shown.size() > 1 && (shown[0] == '^' || shown[0] == '\\');
    EXPECT_EQ(ShownWidth(shown), escaped ? shown.size() : 1u);
    for (size_t i = 0; i < shown.size(); ++i) {
      const auto c = static_cast<unsigned char>(shown[i]);
      EXPECT_FALSE((c < 0x20 && c != '\t') || c == 0x7F) << "control at " << i;
      // U+0080-U+009F would be C2 80 - C2 9F.
      if (c == 0xC2 && i + 1 < shown.size()) {
        EXPECT_GE(static_cast<unsigned char>(shown[i + 1]), 0xA0);
      }
    }
  }
}

// Widths and cuts count characters, never splitting a UTF-8 sequence.
TEST(ShowText, WidthsCountCells) {
  const std::string shown = ShowText("J\xf6rg \x80!", Charset::kUtf8);  // "Jörg €!"
  EXPECT_EQ(ShownWidth(shown), 7u);
  EXPECT_EQ(ShownPrefix(shown, 2), "J\xc3\xb6");
  EXPECT_EQ(ShownPrefix(shown, 6), "J\xc3\xb6rg \xe2\x82\xac");
  EXPECT_EQ(ShownPrefix(shown, 99), shown);
  EXPECT_EQ(ShownPrefix(shown, 0), "");
  EXPECT_EQ(ShownSuffix(shown, 1), "\xc3\xb6rg \xe2\x82\xac!");
  EXPECT_EQ(ShownSuffix(shown, 5), "\xe2\x82\xac!");
  EXPECT_EQ(ShownSuffix(shown, 7), "");
}

}  // namespace

}  // namespace platform_test
