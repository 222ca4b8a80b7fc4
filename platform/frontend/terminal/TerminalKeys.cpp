// The keys an operator can find: the key line at the bottom (the keys of the
// focused area, then the function keys of the buttons), the help box that
// F1 opens with every key, and the function keys that press buttons which
// have no letter of their own.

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

namespace win {
namespace {

constexpr int kStopFunctionKey = 10;
constexpr int kFirstButtonFunctionKey = 2;

bool PressableButton(const Control& c) {
  const auto* b = dynamic_cast<const Button*>(&c);
  return b && b->IsVisible() && b->Mnemonic() == 0;
}

}  // namespace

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

std::vector<KeyHint> TerminalFrontEnd::KeyLine(Dialog& dialog) const {
  std::vector<KeyHint> keys{{"F1", "Help"}};
  const Control* focus = dialog.GetFocus();
  if (const auto* edit = dynamic_cast<const Edit*>(focus); edit && !edit->IsReadOnly() && !edit->IsMultiLine()) {
    if (edit->Id() == config_.consoleInputId) {
      keys.push_back({"Enter", "Send"});
      keys.push_back({"\u2191\u2193", "History"});
    }
  } else if (dynamic_cast<const Edit*>(focus)) {
    keys.push_back({"\u2191\u2193 PgUp PgDn", "Scroll"});
  } else if (dynamic_cast<const ListView*>(focus)) {
    keys.push_back({"\u2191\u2193", "Select"});
    keys.push_back({"PgUp PgDn", "Page"});
  } else if (dynamic_cast<const ComboBox*>(focus)) {
    keys.push_back({"F4", "Open"});
    keys.push_back({"A-Z", "Jump"});
  }
  keys.push_back({"Tab", "Next"});
  for (const auto& [f, button] : ButtonKeys(dialog)) {
    keys.push_back({"F" + std::to_string(f), LabelText(button->GetWindowText())});
  }
  return keys;
}

std::vector<std::string> TerminalFrontEnd::HelpLines() const {
  std::vector<std::string> lines = {
      "Keys",
      "  F1                 this help (Esc or F1 closes it)",
      "  Tab, Shift+Tab     next, previous area",
      "  Alt+letter         the button with that underlined letter",
      "  letter             the same, outside the input line",
      "  Enter              send the command typed in the input line",
      "  Up, Down           input line: earlier commands; lists: select",
      "  PgUp, PgDn         scroll the console or a list by a page",
      "  Home, End          first, last line or row",
      "  Mouse wheel        scroll the list or console under the pointer",
      "  Esc                stop the server (after a question)",
  };
  if (const Dialog* dialog = dynamic_cast<Dialog*>(system_.InputTarget())) {
    for (const auto& [f, button] : ButtonKeys(*dialog)) {
      std::string key = "  F" + std::to_string(f);
      key.resize(21, ' ');
      lines.push_back(key + LabelText(button->GetWindowText()));
    }
  }
  lines.push_back("  Combo box          F4, Alt+Down or Space opens it; a letter jumps");
  if (!config_.helpNotes.empty()) lines.push_back("");
  for (const std::string& note : config_.helpNotes) lines.push_back(note);
  return lines;
}

bool TerminalFrontEnd::HandleHelpKey(const term::MappedKey& key) {
  if (!helpOpen_) {
    if (key.key != kKeyF1 || key.modifiers != kModNone) return false;
    helpOpen_ = true;
    helpTop_ = 0;
    system_.Invalidate();
    return true;
  }
  const int count = static_cast<int>(HelpLines().size());
  switch (key.key) {
    case kKeyUp: helpTop_ = std::max(0, helpTop_ - 1); break;
    case kKeyDown: helpTop_ = std::min(std::max(0, count - 1), helpTop_ + 1); break;
    case kKeyPageUp: helpTop_ = std::max(0, helpTop_ - 10); break;
    case kKeyPageDown: helpTop_ = std::min(std::max(0, count - 1), helpTop_ + 10); break;
    default: helpOpen_ = false; break;  // any other key closes it
  }
  system_.Invalidate();
  return true;
}

void TerminalFrontEnd::DrawKeyLine(term::Painter& painter, Dialog& dialog) {
  const int y = painter.Rows() - 1;
  const int cols = painter.Cols();
  painter.Fill(term::CellRect{0, y, cols, 1}, term::kPlain);
  int x = 0;
  for (const KeyHint& hint : KeyLine(dialog)) {
    // Arrows are one cell each, drawn as glyphs; the rest is ASCII.
    std::string key = hint.key;
    const int keyCells = static_cast<int>(ShownWidth(key));
    const int cells = keyCells + 1 + static_cast<int>(hint.action.size());
    if (x + cells > cols) break;  // whole hints only
    int at = x;
    for (size_t i = 0; i < key.size();) {
      if (key.compare(i, 3, "\u2191") == 0) {
        painter.Glyph(y, at++, "\u2191", '^', term::kReverse | term::kBold);
        i += 3;
      } else if (key.compare(i, 3, "\u2193") == 0) {
        painter.Glyph(y, at++, "\u2193", 'v', term::kReverse | term::kBold);
        i += 3;
      } else {
        painter.Text(y, at++, 1, key.substr(i, 1), term::kReverse | term::kBold);
        ++i;
      }
    }
    painter.Text(y, at + 1, cols - at - 1, hint.action);
    x += cells + 1;
  }
}

void TerminalFrontEnd::DrawHelp(term::Painter& painter) {
  const std::vector<std::string> lines = HelpLines();
  int width = 0;
  for (const std::string& l : lines) width = std::max(width, static_cast<int>(l.size()));
  const term::BoxPlacement box = term::CentreBox(width + 2, static_cast<int>(lines.size()), painter.Cols(),
                                                 painter.Rows());
  term::DrawBoxFrame(painter, box, "Help");
  const term::CellRect& c = box.client;
  painter.Fill(c);
  for (int i = 0; i < c.h && helpTop_ + i < static_cast<int>(lines.size()); ++i) {
    const std::string& line = lines[static_cast<size_t>(helpTop_ + i)];
    painter.Text(c.y + i, c.x + 1, c.w - 1, line, line.starts_with(" ") ? term::kPlain : term::kBold);
  }
  painter.Cursor(-1, -1);
}

}  // namespace win
