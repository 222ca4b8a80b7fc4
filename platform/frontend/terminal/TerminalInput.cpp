// What keys do when the active window does not take them itself: focus
// moves, list selection, editing of the input line with the command history,
// mnemonics, function keys, the combo box; and the mouse wheel.

#include <cctype>
#include <cstdlib>

#include "platform/frontend/terminal/ControlPainter.h"
#include "platform/frontend/terminal/TerminalFrontEnd.h"
#include "platform/window/Button.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"

namespace window {
namespace {

constexpr int kDefaultPage = 10;

bool Editable(const Control* c) {
  const auto* e = dynamic_cast<const Edit*>(c);
  return e && !e->IsReadOnly() && !e->IsMultiLine();
}

void EditKey(Edit& e, const terminal::MappedKey& k) {
  const bool shift = (k.modifiers & kModShift) != 0;
  switch (k.key) {
    case kKeyBackspace:
      e.Backspace();
      return;
    case kKeyDelete:
      e.DeleteForward();
      return;
    case kKeyLeft:
      e.MoveCaret(e.GetCaret() - 1, shift);
      return;
    case kKeyRight:
      e.MoveCaret(e.GetCaret() + 1, shift);
      return;
    case kKeyHome:
      e.MoveCaret(0, shift);
      return;
    case kKeyEnd:
      e.MoveCaret(e.GetTextLength(), shift);
      return;
    default:
      break;
  }
  if (k.key >= 32 && k.key < 127 && (k.modifiers & (kModCtrl | kModAlt)) == 0) {
    e.TypeText(std::string(1, static_cast<char>(k.key)));
  }
}

// The output area scrolls its view: every step moves what shows, whichever
// way the last one went. The caret goes to the line that is to become the
// view's first (upwards) or last (downwards), which scrolls it there.
void ScrollKey(Edit& e, int key) {
  const int visible = std::max(1, e.GetVisibleLineCount());
  const int page = std::max(1, visible - 1);
  const int first = e.GetFirstVisibleLine();
  int target = first;
  switch (key) {
    case kKeyUp:
      target = first - 1;
      break;
    case kKeyPageUp:
      target = first - page;
      break;
    case kKeyDown:
      target = first + visible;
      break;
    case kKeyPageDown:
      target = first + visible - 1 + page;
      break;
    case kKeyHome:
      target = 0;
      break;
    case kKeyEnd:
      e.MoveCaret(e.GetTextLength());
      return;
    default:
      return;
  }
  target = std::clamp(target, 0, std::max(0, e.GetLineCount() - 1));
  e.MoveCaret(e.LineIndex(target));
}

}  // namespace

void TerminalFrontEnd::ProcessKey(const terminal::MappedKey& key) {
  // The help box and an open combo list take every key while they show.
  if (HandleHelpKey(key) || HandleComboListKey(key)) return;
  // An Enter that sends the input line (the dialog's default button empties
  // it) puts the command into the history.
  WindowHandle sender = 0;
  std::string typed;
  if (key.key == kKeyEnter && key.modifiers == kModNone) {
    if (auto* d = dynamic_cast<Dialog*>(system_.InputTarget()); d && d->GetFocusId() == config_.consoleInputId) {
      if (auto* input = d->GetDlgItem<Edit>(config_.consoleInputId)) {
        sender = d->Handle();
        typed = input->GetWindowText();
      }
    }
  }
  const bool consumed = system_.DispatchInput(Message::KeyDown(key.key, key.modifiers));
  if (sender != 0 && !typed.empty()) {
    if (auto* d = dynamic_cast<Dialog*>(system_.Find(sender))) {
      if (auto* input = d->GetDlgItem<Edit>(config_.consoleInputId); input && input->GetWindowText().empty()) {
        history_.Add(typed);
      }
    }
  }
  if (consumed) return;
  if (auto* dialog = dynamic_cast<Dialog*>(system_.InputTarget())) HandleDialogKey(*dialog, key);
}

bool TerminalFrontEnd::HandleMnemonic(Dialog& dialog, const terminal::MappedKey& key) {
  Button* b = dialog.MnemonicButton(key.key, key.modifiers);
  if (!b) return false;
  b->Click();  // a disabled button still takes its letter, doing nothing
  return true;
}

void TerminalFrontEnd::HandleDialogKey(Dialog& dialog, const terminal::MappedKey& k) {
  if (k.key == kKeyTab && (k.modifiers & (kModAlt | kModCtrl)) == 0) {
    dialog.NextFocus((k.modifiers & kModShift) != 0);
    return;
  }
  Control* focus = dialog.GetFocus();
  if (k.key > kKeyF1 && k.key <= kKeyF1 + 11 && k.modifiers == kModNone) {
    const std::map<int, Control*> buttons = ButtonKeys(dialog);
    if (const auto hit = buttons.find(k.key - kKeyF1 + 1); hit != buttons.end()) {
      static_cast<Button&>(*hit->second).Click();
      return;
    }
  }
  if (auto* combo = dynamic_cast<ComboBox*>(focus)) {
    const bool opens = k.key == kComboListKey || (k.key == kKeyDown && (k.modifiers & kModAlt)) ||
                       (k.key == ' ' && k.modifiers == kModNone);
    if (opens && combo->IsEnabled() && combo->GetCount() > 0) {
      OpenComboList(dialog, *combo);
      return;
    }
    if (k.modifiers == kModNone) {
      if (const int match = ComboLetterMatch(*combo, k.key, combo->GetCurSel()); match >= 0) {
        combo->SelectItem(match);
        return;
      }
    }
  }
  if (k.modifiers & kModAlt) {
    HandleMnemonic(dialog, k);
    return;
  }
  if (auto* list = dynamic_cast<ListView*>(focus)) {
    if (k.key == ' ') {
      list->SelectRow(list->GetFocusedRow());
      return;
    }
    if (k.modifiers == kModNone) {
      // A letter finds the next row that starts with it, as on Windows.
      const int from = list->GetFocusedRow() >= 0 ? list->GetFocusedRow() : list->GetNextSelected();
      const int match =
          FirstLetterMatch(k.key, from, list->GetItemCount(), [list](int row) { return list->GetItemText(row, 0); });
      if (match >= 0) {
        list->SelectRow(match);
        list->EnsureVisible(match, ListRows(dialog, *list));
        return;
      }
    }
    MoveInList(*list, k.key, ListRows(dialog, *list));
  } else if (Editable(focus)) {
    auto& edit = static_cast<Edit&>(*focus);
    if (edit.Id() == config_.consoleInputId && (k.key == kKeyUp || k.key == kKeyDown)) {
      const auto recalled = k.key == kKeyUp ? history_.Older(edit.GetWindowText()) : history_.Newer();
      if (recalled) {
        edit.SetWindowText(*recalled);
        edit.MoveCaret(edit.GetTextLength());
      }
      return;
    }
    if (edit.Id() == config_.consoleInputId && (k.key == kKeyPageUp || k.key == kKeyPageDown)) {
      // The console scrolls while the operator keeps typing.
      for (const auto& c : dialog.Controls()) {
        if (auto* out = dynamic_cast<Edit*>(c.get()); out && out->IsMultiLine() && out->IsVisible()) {
          ScrollKey(*out, k.key);
          return;
        }
      }
    }
    EditKey(edit, k);
    return;
  } else if (auto* edit = dynamic_cast<Edit*>(focus); edit && edit->IsMultiLine()) {
    ScrollKey(*edit, k.key);
  } else if (auto* combo = dynamic_cast<ComboBox*>(focus)) {
    const int cur = combo->GetCurSel();
    if (k.key == kKeyUp)
      combo->SelectItem(std::max(0, cur - 1));
    else if (k.key == kKeyDown)
      combo->SelectItem(std::min(combo->GetCount() - 1, cur + 1));
    else if (k.key == kKeyHome)
      combo->SelectItem(0);
    else if (k.key == kKeyEnd)
      combo->SelectItem(combo->GetCount() - 1);
    if (combo->GetCurSel() != cur) return;
  } else if (auto* button = dynamic_cast<Button*>(focus); button && k.key == ' ') {
    button->Click();
    return;
  }
  // A plain letter presses the button it marks unless the focused control
  // wants letters itself (the dialog decides).
  HandleMnemonic(dialog, k);
}

int TerminalFrontEnd::ListRows(const Dialog& dialog, const ListView& list) const {
  const Placement* place = PlacementOf(&dialog);
  for (size_t i = 0; place && i < dialog.Controls().size() && i < place->layout.controls.size(); ++i) {
    if (dialog.Controls()[i].get() == &list)
      return std::max(1, terminal::ListVisibleRows(list, place->layout.controls[i]));
  }
  return kDefaultPage;
}

void TerminalFrontEnd::MoveInList(ListView& list, int key, int visibleRows) {
  const int count = list.GetItemCount();
  if (count == 0) return;
  int cur = list.GetFocusedRow();
  if (cur < 0) cur = list.GetNextSelected();
  int target = cur;
  switch (key) {
    case kKeyUp:
      target = cur < 0 ? 0 : cur - 1;
      break;
    case kKeyDown:
      target = cur < 0 ? 0 : cur + 1;
      break;
    case kKeyPageUp:
    case kKeyPageDown: {
      // A page moves the view by a page, and the selection with it, so the
      // first step after a turn moves what shows as every other does.
      const int step = key == kKeyPageDown ? visibleRows : -visibleRows;
      const int top = std::clamp(list.GetTopIndex() + step, 0, std::max(0, count - visibleRows));
      target = std::clamp(cur < 0 ? top : cur + step, 0, count - 1);
      list.SelectRow(target);
      list.SetTopIndex(top);
      list.EnsureVisible(target, visibleRows);
      return;
    }
    case kKeyHome:
      target = 0;
      break;
    case kKeyEnd:
      target = count - 1;
      break;
    default:
      return;
  }
  target = std::clamp(target, 0, count - 1);
  list.SelectRow(target);
  list.EnsureVisible(target, visibleRows);
}

void TerminalFrontEnd::ProcessWheel(int x, int y, int lines) {
  if (helpOpen_ || comboDialog_ != 0) return;
  auto* dialog = dynamic_cast<Dialog*>(system_.InputTarget());
  const Placement* place = PlacementOf(dialog);
  if (!place) return;
  const auto& controls = dialog->Controls();
  for (size_t n = 0; n < controls.size() && n < place->layout.controls.size(); ++n) {
    terminal::CellRect r = place->layout.controls[n];
    r.x += place->client.x;
    r.y += place->client.y;
    if (!controls[n]->IsVisible() || !r.Contains(x, y)) continue;
    if (auto* list = dynamic_cast<ListView*>(controls[n].get())) {
      // The view moves; the selection stays where the operator put it.
      const int visible = std::max(1, terminal::ListVisibleRows(*list, r));
      const int most = std::max(0, list->GetItemCount() - visible);
      if (list->GetFocusedRow() >= 0) list->SetFocusedRow(-1);
      list->SetTopIndex(std::clamp(list->GetTopIndex() + lines, 0, most));
      system_.Invalidate();
      return;
    }
    if (auto* edit = dynamic_cast<Edit*>(controls[n].get()); edit && edit->IsMultiLine()) {
      for (int i = 0; i < std::abs(lines); ++i) ScrollKey(*edit, lines > 0 ? kKeyDown : kKeyUp);
      return;
    }
  }
}

}  // namespace window
