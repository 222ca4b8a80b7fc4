// What keys and clicks do when the active window does not take them itself:
// focus moves, list selection, editing of the input line with the command
// history, mnemonics, the combo box, and clicks on controls and buttons.

#include <cctype>

#include "platform/frontend/terminal/ControlPainter.h"
#include "platform/frontend/terminal/TerminalFrontEnd.h"
#include "platform/window/Button.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"

namespace win {
namespace {

constexpr int kDefaultPage = 10;

bool Editable(const Control* c) {
  const auto* e = dynamic_cast<const Edit*>(c);
  return e && !e->IsReadOnly() && !e->IsMultiLine();
}

void EditKey(Edit& e, const term::MappedKey& k) {
  const bool shift = (k.modifiers & kModShift) != 0;
  switch (k.key) {
    case kKeyBackspace: e.Backspace(); return;
    case kKeyDelete: e.DeleteForward(); return;
    case kKeyLeft: e.MoveCaret(e.GetCaret() - 1, shift); return;
    case kKeyRight: e.MoveCaret(e.GetCaret() + 1, shift); return;
    case kKeyHome: e.MoveCaret(0, shift); return;
    case kKeyEnd: e.MoveCaret(e.GetTextLength(), shift); return;
    default: break;
  }
  if (k.key >= 32 && k.key < 127 && (k.modifiers & (kModCtrl | kModAlt)) == 0) {
    e.TypeText(std::string(1, static_cast<char>(k.key)));
  }
}

// The output area scrolls by moving its caret a line or a page.
void ScrollKey(Edit& e, int key) {
  const int page = std::max(1, e.GetVisibleLineCount() - 1);
  const int line = e.LineFromChar(e.GetCaret());
  int target = line;
  switch (key) {
    case kKeyUp: target = line - 1; break;
    case kKeyDown: target = line + 1; break;
    case kKeyPageUp: target = line - page; break;
    case kKeyPageDown: target = line + page; break;
    case kKeyHome: target = 0; break;
    case kKeyEnd: e.MoveCaret(e.GetTextLength()); return;
    default: return;
  }
  target = std::clamp(target, 0, std::max(0, e.GetLineCount() - 1));
  e.MoveCaret(e.LineIndex(target));
}

}  // namespace

void TerminalFrontEnd::ProcessKey(const term::MappedKey& key) {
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

bool TerminalFrontEnd::HandleMnemonic(Dialog& dialog, int key) {
  if (key < 32 || key >= 127) return false;
  const char letter = static_cast<char>(std::tolower(key));
  for (const auto& c : dialog.Controls()) {
    auto* b = dynamic_cast<Button*>(c.get());
    if (b && b->IsVisible() && b->Mnemonic() == letter) {
      b->Click();  // a disabled button still takes its letter, doing nothing
      return true;
    }
  }
  return false;
}

void TerminalFrontEnd::HandleDialogKey(Dialog& dialog, const term::MappedKey& k) {
  if (k.key == kKeyTab && (k.modifiers & (kModAlt | kModCtrl)) == 0) {
    dialog.NextFocus((k.modifiers & kModShift) != 0);
    return;
  }
  Control* focus = dialog.GetFocus();
  if (k.modifiers & kModAlt) {
    HandleMnemonic(dialog, k.key);
    return;
  }
  if (auto* list = dynamic_cast<ListView*>(focus)) {
    if (k.key == ' ') {
      list->SelectRow(list->GetFocusedRow());
      return;
    }
    const Placement* place = PlacementOf(&dialog);
    int visible = kDefaultPage;
    for (size_t i = 0; place && i < dialog.Controls().size() && i < place->layout.controls.size(); ++i) {
      if (dialog.Controls()[i].get() == list) visible = std::max(1, term::ListVisibleRows(*list, place->layout.controls[i]));
    }
    MoveInList(*list, k.key, visible);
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
    EditKey(edit, k);
    return;
  } else if (auto* edit = dynamic_cast<Edit*>(focus); edit && edit->IsMultiLine()) {
    ScrollKey(*edit, k.key);
  } else if (auto* combo = dynamic_cast<ComboBox*>(focus)) {
    const int cur = combo->GetCurSel();
    if (k.key == kKeyUp) combo->SelectItem(std::max(0, cur - 1));
    else if (k.key == kKeyDown) combo->SelectItem(std::min(combo->GetCount() - 1, cur + 1));
    else if (k.key == kKeyHome) combo->SelectItem(0);
    else if (k.key == kKeyEnd) combo->SelectItem(combo->GetCount() - 1);
    if (combo->GetCurSel() != cur) return;
  } else if (auto* button = dynamic_cast<Button*>(focus); button && k.key == ' ') {
    button->Click();
    return;
  }
  // A plain letter outside an input line presses the button it marks.
  if ((k.modifiers & kModCtrl) == 0) HandleMnemonic(dialog, k.key);
}

void TerminalFrontEnd::MoveInList(ListView& list, int key, int visibleRows) {
  const int count = list.GetItemCount();
  if (count == 0) return;
  int cur = list.GetFocusedRow();
  if (cur < 0) cur = list.GetNextSelected();
  int target = cur;
  switch (key) {
    case kKeyUp: target = cur < 0 ? 0 : cur - 1; break;
    case kKeyDown: target = cur < 0 ? 0 : cur + 1; break;
    case kKeyPageUp: target = cur - visibleRows; break;
    case kKeyPageDown: target = cur + visibleRows; break;
    case kKeyHome: target = 0; break;
    case kKeyEnd: target = count - 1; break;
    default: return;
  }
  target = std::clamp(target, 0, count - 1);
  list.SelectRow(target);
  list.EnsureVisible(target, visibleRows);
}

void TerminalFrontEnd::ProcessClick(int x, int y, bool doubleClick, MouseButton button) {
  Window* target = system_.InputTarget();
  const Placement* place = PlacementOf(target);
  Message msg = Message::MouseDown(button, 0, 0);
  if (place) {
    msg.x = (x - place->client.x) * kEditCharWidthPixels;
    msg.y = (y - place->client.y) * kEditLineHeightPixels;
  }
  if (doubleClick) msg.type = MessageType::MouseDoubleClick;
  if (system_.DispatchInput(msg)) return;
  if (button != kMouseLeft) return;
  // The click may have changed the windows: look again.
  target = system_.InputTarget();
  place = PlacementOf(target);
  if (!place) return;
  if (auto* box = dynamic_cast<MessageBoxWindow*>(target)) {
    for (size_t i = 0; i < place->box.buttons.size() && i < box->Model().buttons.size(); ++i) {
      if (place->box.buttons[i].Contains(x, y)) {
        box->Answer(box->Model().buttons[i]);
        return;
      }
    }
  } else if (auto* dialog = dynamic_cast<Dialog*>(target)) {
    ClickDialog(*dialog, *place, x, y, doubleClick);
  }
}

void TerminalFrontEnd::ClickDialog(Dialog& dialog, const Placement& place, int x, int y, bool doubleClick) {
  const auto& controls = dialog.Controls();
  // Later controls lie on top; frames and labels take no clicks.
  for (size_t n = std::min(controls.size(), place.layout.controls.size()); n-- > 0;) {
    Control& c = *controls[n];
    term::CellRect r = place.layout.controls[n];
    r.x += place.client.x;
    r.y += place.client.y;
    if (!c.IsVisible() || !r.Contains(x, y) || c.Kind() == ControlKind::GroupBox || c.Kind() == ControlKind::Static) {
      continue;
    }
    if (!c.IsEnabled()) return;
    if (auto* list = dynamic_cast<ListView*>(&c)) {
      const int row = term::ListRowAt(*list, r, y);
      if (row == -2) return;  // the header does nothing
      dialog.SetFocus(list->Id());
      if (doubleClick) list->DoubleClickRow(row);
      else list->SelectRow(row);
    } else if (auto* button = dynamic_cast<Button*>(&c)) {
      // Pressed without taking the focus, so Enter keeps sending the input line.
      button->Click();
    } else if (auto* edit = dynamic_cast<Edit*>(&c)) {
      dialog.SetFocus(edit->Id());
      if (!edit->IsMultiLine()) {
        const int caretColumn = term::PrintableWidth(std::string_view(edit->GetWindowText()).substr(0, static_cast<size_t>(edit->GetCaret())));
        edit->MoveCaret(x - r.x + term::EditScrollOffset(caretColumn, r.w));
      }
    } else {
      dialog.SetFocus(c.Id());
    }
    return;
  }
}

}  // namespace win
