// The keys an operator can find: one key table, from which the key line at
// the bottom (the keys of the focused area, then the function keys of the
// buttons) and the help box that F1 opens are made; and the function keys
// that press buttons which have no letter of their own. The table states
// what the handling in TerminalInput.cpp does; the tests press every key it
// names where it names it.

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/frontend/terminal/TerminalFrontEnd.h"
#include "platform/window/Button.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ListView.h"
#include "platform/window/Sanitize.h"
#include "platform/window/WindowSystem.h"

namespace window {
namespace {

// Buttons other than the stop button only get numbers below this one, so at most eight of them (F2
// to F9) get a key; any further buttons get none.
constexpr int kStopFunctionKey = 10;
// Numbering starts above F1, which opens the help box.
constexpr int kFirstButtonFunctionKey = 2;
// Ranks on the key line (a narrow line drops the highest first); the
// table's keys have theirs: F1 0, an area's main keys 2 and 3, Tab 5.
constexpr int kStopKeyRank = 1;
// Ranked between an area's main keys (2, 3) and Tab (5), so on a narrow key line Tab and the
// rank-6 hints give way before button keys, while the stop key (1) stays longer than everything
// but F1.
constexpr int kButtonKeyRank = 4;

// Enabled state is not checked, so disabling a button does not change the numbers of the others; a
// button with a letter is pressed by that letter instead.
bool PressableButton(const Control& c) {
  const auto* b = dynamic_cast<const Button*>(&c);
  return b && b->IsVisible() && b->Mnemonic() == 0;
}

}  // namespace

// Walks the dialog's controls in order, and HandleDialogKey presses the button stored under n for
// Fn. Example: OK and Cancel without letters, then the stop button: OK gets F2, Cancel F3, the
// stop button F10. If two controls carry the stop id, emplace keeps the first one under F10.
std::map<int, Control*> TerminalFrontEnd::ButtonKeys(const Dialog& dialog) const {
  std::map<int, Control*> keys;
  int next = kFirstButtonFunctionKey;
  for (const auto& c : dialog.Controls()) {
    if (!PressableButton(*c)) continue;
    if (c->Id() == config_.terminateCommandId) {
      keys.emplace(kStopFunctionKey, c.get());
    } else if (next < kStopFunctionKey) {  // F10 is the stop's
      keys.emplace(next++, c.get());
    }
  }
  return keys;
}

// A multi-line edit counts as the console output even when it is not read-only; a single-line edit
// counts as the input line only when it is writable and has the console input's id, otherwise only
// the anywhere keys apply to it.
KeyArea AreaOf(const Control* focus, int consoleInputId) {
  if (const auto* edit = dynamic_cast<const Edit*>(focus)) {
    if (edit->IsMultiLine()) return KeyArea::kOutput;
    return !edit->IsReadOnly() && edit->Id() == consoleInputId ? KeyArea::kInputLine : KeyArea::kAnywhere;
  }
  if (dynamic_cast<const ListView*>(focus)) return KeyArea::kList;
  if (dynamic_cast<const ComboBox*>(focus)) return KeyArea::kCombo;
  if (dynamic_cast<const Button*>(focus)) return KeyArea::kButton;
  return KeyArea::kAnywhere;
}

// Built once on the first call and shared by the key line, the help box and HandleDialogKey's
// tests. A row with an empty hint appears only in the help box. The letters in `presses` are
// single sample keys for the tests to press.
const std::vector<KeyBinding>& KeyTable() {
  using A = KeyArea;
  using K = terminal::MappedKey;
  static const std::vector<KeyBinding> table = {
      {A::kAnywhere, "F1", "this help (Esc or F1 closes it)", "Help", "F1", 0, {K{kKeyF1, kModNone}}},
      {A::kInputLine,
       "Enter",
       "send the command typed in the input line",
       "Send",
       "Enter",
       2,
       {K{kKeyEnter, kModNone}}},
      {A::kInputLine,
       "Up, Down",
       "earlier, later commands",
       "History",
       "\u2191\u2193",
       6,
       {K{kKeyUp, kModNone}, K{kKeyDown, kModNone}}},
      {A::kInputLine,
       "PgUp, PgDn",
       "scroll the console by a page",
       "Scroll",
       "PgUp PgDn",
       3,
       {K{kKeyPageUp, kModNone}, K{kKeyPageDown, kModNone}}},
      {A::kInputLine,
       "Home, End",
       "start, end of the input line",
       "",
       "",
       0,
       {K{kKeyHome, kModNone}, K{kKeyEnd, kModNone}}},
      {A::kOutput,
       "Up, Down, PgUp, PgDn",
       "scroll by a line, by a page",
       "Scroll",
       "\u2191\u2193 PgUp PgDn",
       2,
       {K{kKeyUp, kModNone}, K{kKeyDown, kModNone}, K{kKeyPageUp, kModNone}, K{kKeyPageDown, kModNone}}},
      {A::kOutput, "Home, End", "first, last line", "", "", 0, {K{kKeyHome, kModNone}, K{kKeyEnd, kModNone}}},
      {A::kList,
       "Up, Down",
       "select the row above, below",
       "Select",
       "\u2191\u2193",
       2,
       {K{kKeyUp, kModNone}, K{kKeyDown, kModNone}}},
      {A::kList,
       "PgUp, PgDn",
       "a page up, down",
       "Page",
       "PgUp PgDn",
       3,
       {K{kKeyPageUp, kModNone}, K{kKeyPageDown, kModNone}}},
      {A::kList, "Home, End", "first, last row", "", "", 0, {K{kKeyHome, kModNone}, K{kKeyEnd, kModNone}}},
      {A::kList, "letter", "the next row starting with it", "Find", "A-Z", 6, {K{'l', kModNone}}},
      {A::kCombo,
       "F4, Alt+Down, Space",
       "open the list",
       "Open",
       "F4",
       2,
       {K{kComboListKey, kModNone}, K{kKeyDown, kModAlt}, K{' ', kModNone}}},
      {A::kCombo, "Up, Down", "the item above, below", "", "", 0, {K{kKeyUp, kModNone}, K{kKeyDown, kModNone}}},
      {A::kCombo, "letter", "the next item starting with it", "Jump", "A-Z", 6, {K{'d', kModNone}}},
      {A::kButton, "Space, Enter", "press the button", "Press", "Space", 2, {K{' ', kModNone}, K{kKeyEnter, kModNone}}},
      {A::kButton, "letter", "the button with that underlined letter", "", "", 0, {K{'n', kModNone}}},
      {A::kAnywhere,
       "Tab, Shift+Tab",
       "next, previous area",
       "Next",
       "Tab",
       5,
       {K{kKeyTab, kModNone}, K{kKeyTab, kModShift}}},
      {A::kAnywhere, "Alt+letter", "the button with that underlined letter", "", "", 0, {K{'n', kModAlt}}},
      {A::kAnywhere, "Mouse wheel", "scroll the list or console under the pointer", "", "", 0, {}},
      {A::kAnywhere, "Esc", "stop the server (asks first; Alt+Y answers Yes)", "", "", 0, {K{kKeyEscape, kModNone}}},
  };
  return table;
}

std::vector<KeyHint> TerminalFrontEnd::KeyLine(Dialog& dialog) const {
  // In the table's order: F1, the focused area's keys, Tab; then the buttons.
  const KeyArea area = AreaOf(dialog.GetFocus(), config_.consoleInputId);
  std::vector<KeyHint> keys;
  // The program's own keys follow the table's, so with equal ranks they are dropped from a narrow
  // line after the table's keys.
  for (const auto* table : {&KeyTable(), &config_.programKeys}) {
    for (const KeyBinding& b : *table) {
      if (!b.hint.empty() && (b.area == area || b.area == KeyArea::kAnywhere))
        keys.push_back({b.hintKeys, b.hint, b.rank});
    }
  }
  // Function keys come last, with the button's label as the action.
  for (const auto& [f, button] : ButtonKeys(dialog)) {
    keys.push_back({"F" + std::to_string(f), LabelText(button->GetWindowText()),
                    f == kStopFunctionKey ? kStopKeyRank : kButtonKeyRank});
  }
  return keys;
}

// The combo box section appears only when the active dialog has a combo box. Sections come in a
// fixed order, separated by a blank line, and the function keys are listed under "Keys".
std::vector<std::string> TerminalFrontEnd::HelpLines() const {
  const auto* dialog = dynamic_cast<const Dialog*>(system_.InputTarget());
  bool hasCombo = false;
  for (size_t i = 0; dialog && i < dialog->Controls().size(); ++i) {
    hasCombo = hasCombo || dynamic_cast<const ComboBox*>(dialog->Controls()[i].get()) != nullptr;
  }
  auto row = [](const std::string& keys, const std::string& what) {
    std::string line = "  " + keys;
    // Pads the keys column to 23 characters with at least one space. Example: "  F1" is 4
    // characters and becomes 23; a 25-character key text gets one space and pushes its description
    // right.
    line.resize(std::max<size_t>(line.size() + 1, 23), ' ');
    return line + what;
  };
  struct Section {
    KeyArea area;
    const char* heading;
  };
  const Section sections[] = {{KeyArea::kAnywhere, "Keys"},         {KeyArea::kInputLine, "In the input line"},
                              {KeyArea::kOutput, "In the console"}, {KeyArea::kList, "In a list"},
                              {KeyArea::kCombo, "In a combo box"},  {KeyArea::kButton, "On a button"}};
  std::vector<std::string> lines;
  for (const Section& section : sections) {
    if (section.area == KeyArea::kCombo && !hasCombo) continue;
    if (!lines.empty()) lines.push_back("");
    lines.push_back(section.heading);
    for (const auto* table : {&KeyTable(), &config_.programKeys}) {
      for (const KeyBinding& b : *table) {
        if (b.area == section.area) lines.push_back(row(b.keys, b.help));
      }
    }
    if (section.area == KeyArea::kAnywhere && dialog) {
      for (const auto& [f, button] : ButtonKeys(*dialog)) {
        lines.push_back(row("F" + std::to_string(f), LabelText(button->GetWindowText())));
      }
    }
  }
  // Extra sections are added only when non-empty, each after a blank line; the console's commands
  // come before the notes.
  auto section = [&lines](const std::vector<std::string>& more) {
    if (more.empty()) return;
    lines.push_back("");
    lines.insert(lines.end(), more.begin(), more.end());
  };
  if (config_.commandHelp) section(config_.commandHelp());
  section(config_.helpNotes);
  return lines;
}

// While the box is closed, only a plain F1 is taken. While it is open, every key is taken and not
// passed on, and any key other than the scroll keys closes it, F1 and Esc included. The limits use
// helpRows_ from the last drawing. Example: 40 lines and 15 rows give most 25 and a page of 14, so
// PgDn from 20 clamps to 25.
bool TerminalFrontEnd::HandleHelpKey(const terminal::MappedKey& key) {
  if (!helpOpen_) {
    if (key.key != kKeyF1 || key.modifiers != kModNone) return false;
    helpOpen_ = true;
    helpTop_ = 0;
    system_.Invalidate();
    return true;
  }
  // The last line stops at the box's bottom: no scrolling past the end.
  const int most = std::max(0, static_cast<int>(HelpLines().size()) - helpRows_);
  const int page = std::max(1, helpRows_ - 1);
  switch (key.key) {
    case kKeyUp:
      helpTop_ -= 1;
      break;
    case kKeyDown:
      helpTop_ += 1;
      break;
    case kKeyPageUp:
      helpTop_ -= page;
      break;
    case kKeyPageDown:
      helpTop_ += page;
      break;
    case kKeyHome:
      helpTop_ = 0;
      break;
    case kKeyEnd:
      helpTop_ = most;
      break;
    default:
      helpOpen_ = false;
      break;  // any other key closes it
  }
  helpTop_ = std::clamp(helpTop_, 0, most);
  system_.Invalidate();
  return true;
}

void TerminalFrontEnd::DrawKeyLine(terminal::Painter& painter, Dialog& dialog) {
  const int y = painter.Rows() - 1;
  const int cols = painter.Cols();
  // Clears the whole bottom row first, so hints left from a longer line do not remain.
  painter.Fill(terminal::CellRect{0, y, cols, 1}, terminal::kPlain);
  std::vector<KeyHint> hints = KeyLine(dialog);
  // Whole hints only: on a narrow line the least needed ones give way.
  auto cells = [](const KeyHint& h) { return static_cast<int>(ShownWidth(h.key) + 1 + h.action.size()); };
  auto width = [&] {
    // Starting at -1 drops the separator after the last hint. Example: "F1 Help" (7) and "Tab
    // Next" (8) give -1 + 8 + 9 = 16 cells.
    int w = -1;
    for (const KeyHint& h : hints) w += cells(h) + 1;
    return w;
  };
  // max_element returns the first of equal ranks, so among ties the earliest hint is dropped
  // first. If even one hint is too wide, the line stays blank.
  while (!hints.empty() && width() > cols) {
    hints.erase(std::max_element(hints.begin(), hints.end(),
                                 [](const KeyHint& a, const KeyHint& b) { return a.rank < b.rank; }));
  }
  int x = 0;
  for (const KeyHint& hint : hints) {
    // Arrows are one cell each, drawn as glyphs; the rest is ASCII.
    const std::string& key = hint.key;
    int at = x;
    for (size_t i = 0; i < key.size();) {
      // Each arrow is three bytes in UTF-8, hence the three-byte compare and the step of 3. '^'
      // and 'v' are passed as ASCII alternatives.
      if (key.compare(i, 3, "\u2191") == 0) {
        painter.Glyph(y, at++, "\u2191", '^', terminal::kReverse | terminal::kBold);
        i += 3;
      } else if (key.compare(i, 3, "\u2193") == 0) {
        painter.Glyph(y, at++, "\u2193", 'v', terminal::kReverse | terminal::kBold);
        i += 3;
      } else {
        painter.Text(y, at++, 1, key.substr(i, 1), terminal::kReverse | terminal::kBold);
        ++i;
      }
    }
    // The action starts after one space and is clipped to the cells left on the row.
    painter.Text(y, at + 1, cols - at - 1, hint.action);
    // Advances by the computed width rather than by `at`, so positions match the width used when
    // hints were dropped.
    x += cells(hint) + 1;
  }
}

void TerminalFrontEnd::DrawHelp(terminal::Painter& painter) {
  const std::vector<std::string> lines = HelpLines();
  int width = 0;
  for (const std::string& l : lines) width = std::max(width, static_cast<int>(l.size()));
  // Two extra columns give a one-cell margin on each side. The height asks for every line, so a
  // box taller than the terminal shows fewer rows and has to scroll.
  const terminal::BoxPlacement box =
      terminal::CentreBox(width + 2, static_cast<int>(lines.size()), painter.Cols(), painter.Rows());
  terminal::DrawBoxFrame(painter, box, "Help");
  const terminal::CellRect& c = box.client;
  painter.Fill(c);
  // A smaller terminal than last time shows fewer lines: keep the end there.
  helpRows_ = std::max(1, c.h);
  helpTop_ = std::clamp(helpTop_, 0, std::max(0, static_cast<int>(lines.size()) - helpRows_));
  for (int i = 0; i < c.h && helpTop_ + i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<size_t>(helpTop_ + i)];
    // Key rows begin with spaces and are drawn plain; headings, commands and notes are drawn bold.
    painter.Text(c.y + i, c.x + 1, c.w - 1, line, line.starts_with(" ") ? terminal::kPlain : terminal::kBold);
  }
  painter.Cursor(-1, -1);
}

}  // namespace window
