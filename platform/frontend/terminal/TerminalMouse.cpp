// What clicks do when the active window does not take them itself: they
// close the help box or an open combo list, answer message boxes, select
// list rows, press buttons and place the caret in the input line.

#include <algorithm>
#include <string_view>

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

void TerminalFrontEnd::ProcessClick(int x, int y, bool doubleClick, MouseButton button) {
  if (helpOpen_) {
    helpOpen_ = false;
    system_.Invalidate();
    return;
  }
  if (ClickComboList(x, y)) return;
  Window* target = system_.InputTarget();
  const Placement* place = PlacementOf(target);
  Message msg = Message::MouseDown(button, 0, 0);
  if (place) {
    msg.x = (x - place->client.x) * kEditCharWidthPixels;
    msg.y = (y - place->client.y) * kEditLineHeightPixels;
  }
  if (doubleClick) msg.type = MessageType::kMouseDoubleClick;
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
    terminal::CellRect r = place.layout.controls[n];
    r.x += place.client.x;
    r.y += place.client.y;
    if (!c.IsVisible() || !r.Contains(x, y) || c.Kind() == ControlKind::kGroupBox || c.Kind() == ControlKind::kStatic) {
      continue;
    }
    if (!c.IsEnabled()) return;
    if (auto* list = dynamic_cast<ListView*>(&c)) {
      const int row = terminal::ListRowAt(*list, r, y);
      if (row == -2) return;  // the header does nothing
      dialog.SetFocus(list->Id());
      if (doubleClick)
        list->DoubleClickRow(row);
      else
        list->SelectRow(row);
    } else if (auto* button = dynamic_cast<Button*>(&c)) {
      // Pressed without taking the focus, so Enter keeps sending the input line.
      button->Click();
    } else if (auto* edit = dynamic_cast<Edit*>(&c)) {
      dialog.SetFocus(edit->Id());
      if (!edit->IsMultiLine()) {
        const int prompt = PromptCells(*edit, r.w);
        r.x += prompt;
        r.w -= prompt;
        const int caretColumn = terminal::PrintableWidth(
            std::string_view(edit->GetWindowText()).substr(0, static_cast<size_t>(edit->GetCaret())));
        edit->MoveCaret(x - r.x + terminal::EditScrollOffset(caretColumn, r.w));
      }
    } else if (auto* combo = dynamic_cast<ComboBox*>(&c)) {
      dialog.SetFocus(combo->Id());
      if (combo->GetCount() > 0) OpenComboList(dialog, *combo);
    } else {
      dialog.SetFocus(c.Id());
    }
    return;
  }
}

}  // namespace window
