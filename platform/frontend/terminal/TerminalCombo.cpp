// The open list of a combo box: drawn below its field (or above it when the
// screen ends), Up and Down mark an item, Enter, Space or a click picks it,
// Escape or a click elsewhere closes the list. A letter marks the next item
// starting with it, open or closed.

#include <algorithm>
#include <cctype>
#include <functional>

#include "platform/frontend/terminal/TerminalFrontEnd.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/WindowSystem.h"

namespace window {

namespace {

// The combo is looked up by dialog handle and id on each use. A closed dialog or a missing control
// yields null, and callers then close the list.
ComboBox* OpenCombo(WindowSystem& system, WindowHandle dialog, int id) {
  auto* d = dynamic_cast<Dialog*>(system.Find(dialog));
  return d ? d->GetDlgItem<ComboBox>(id) : nullptr;
}

}  // namespace

// Returns the first item after `from`, wrapping round, whose text starts with the key's letter,
// ignoring case. Non-alphanumeric keys or no match give -1, and a count of 0 skips the loop, so
// there is no modulo by zero.
int FirstLetterMatch(int key, int from, int count, const std::function<std::string(int)>& textOf) {
  if (key < 32 || key >= 127 || !std::isalnum(key)) return -1;
  const int letter = std::tolower(key);
  // From the item after the current one, so typing the letter again walks
  // through the items that start with it.
  for (int step = 1; step <= count; ++step) {
    // With `from` 2 and `count` 4 the items checked are 3, 0, 1, 2. With no selection (`from` -1)
    // the search starts at 0.
    const int i = (std::max(from, -1) + step) % count;
    const std::string text = textOf(i);
    if (!text.empty() && std::tolower(static_cast<unsigned char>(text[0])) == letter) return i;
  }
  return -1;
}

int ComboLetterMatch(const ComboBox& combo, int key, int from) {
  return FirstLetterMatch(key, from, combo.GetCount(), [&combo](int i) { return combo.GetLBText(i); });
}

void TerminalFrontEnd::OpenComboList(Dialog& dialog, ComboBox& combo) {
  comboDialog_ = dialog.Handle();
  comboId_ = combo.Id();
  // Only the dialog, the id and the marked row are stored. A combo with no selection (a negative
  // `GetCurSel`) marks item 0.
  comboRow_ = std::max(0, combo.GetCurSel());
  system_.Invalidate();
}

bool TerminalFrontEnd::HandleComboListKey(const terminal::MappedKey& key) {
  // While the list is open every key is consumed, even an ignored one. The result is false only
  // when no list is open or the combo has vanished or is empty, which also closes the list.
  if (comboDialog_ == 0) return false;
  ComboBox* combo = OpenCombo(system_, comboDialog_, comboId_);
  if (!combo || combo->GetCount() == 0) {
    comboDialog_ = 0;
    return false;
  }
  const int last = combo->GetCount() - 1;
  switch (key.key) {
    case kKeyUp:
      comboRow_ = std::max(0, comboRow_ - 1);
      break;
    case kKeyDown:
      comboRow_ = std::min(last, comboRow_ + 1);
      break;
    case kKeyHome:
      comboRow_ = 0;
      break;
    case kKeyEnd:
      comboRow_ = last;
      break;
    case kKeyPageUp:
      comboRow_ = std::max(0, comboRow_ - 8);
      break;
    case kKeyPageDown:
      comboRow_ = std::min(last, comboRow_ + 8);
      break;
    case kKeyEnter:
    case ' ':
      // Enter or Space picks the marked item and closes the list. Escape, the list key and Tab
      // close it with the selection unchanged.
      combo->SelectItem(comboRow_);
      comboDialog_ = 0;
      break;
    case kKeyEscape:
    case kComboListKey:
    case kKeyTab:
      comboDialog_ = 0;
      break;
    default:
      // Only an unmodified letter moves the mark.
      if (const int match = ComboLetterMatch(*combo, key.key, comboRow_); match >= 0 && key.modifiers == kModNone) {
        comboRow_ = match;
      }
      break;
  }
  system_.Invalidate();
  return true;
}

bool TerminalFrontEnd::ClickComboList(int x, int y) {
  if (comboDialog_ == 0) return false;
  ComboBox* combo = OpenCombo(system_, comboDialog_, comboId_);
  if (combo && comboList_.Contains(x, y)) {
    // The row maps through `comboTop_` from the last draw: with the list at y 10 and top 3, a
    // click at y 12 gives item 4.
    const int row = comboTop_ + (y - comboList_.y - 1);
    // A click on the frame or on a blank row leaves the list open. A click outside, or with the
    // combo gone, closes it.
    if (row >= 0 && row < combo->GetCount() && x > comboList_.x && x < comboList_.x + comboList_.w - 1) {
      combo->SelectItem(row);
    } else {
      return true;  // the frame: stays open
    }
  }
  comboDialog_ = 0;
  system_.Invalidate();
  return true;
}

void TerminalFrontEnd::DrawComboList(terminal::Painter& painter) {
  ComboBox* combo = OpenCombo(system_, comboDialog_, comboId_);
  auto* dialog = dynamic_cast<Dialog*>(system_.Find(comboDialog_));
  const Placement* place = PlacementOf(dialog);
  if (!combo || !dialog || !place) {
    comboDialog_ = 0;
    return;
  }
  terminal::CellRect field;
  for (size_t i = 0; i < dialog->Controls().size() && i < place->layout.controls.size(); ++i) {
    if (dialog->Controls()[i].get() == combo) field = place->layout.controls[i];
  }
  field.x += place->client.x;
  field.y += place->client.y;
  const int count = combo->GetCount();
  const int below = painter.Rows() - (field.y + 1);
  const int above = field.y;
  // The list opens downward when the room below holds the items plus frame (needing at most 5
  // rows), or is no less than the room above. With 20 items, 10 rows below and 5 above, it opens
  // down and shows 8.
  const bool down = below >= std::min(count + 2, 5) || below >= above;
  const int shown = std::max(1, std::min(count, (down ? below : above) - 2));
  // The view scrolls only as far as needed to keep the marked row visible as the last line: row 12
  // with 8 shown gives top 5, capped at count - shown.
  comboTop_ = std::clamp(comboRow_ - shown + 1, 0, std::max(0, count - shown));
  if (comboRow_ < comboTop_) comboTop_ = comboRow_;
  const int h = shown + 2;
  comboList_ = terminal::CellRect{field.x, down ? field.y + 1 : field.y - h, std::max(field.w, 4), h};
  painter.Fill(comboList_);
  painter.Frame(comboList_, "");
  for (int i = 0; i < shown && comboTop_ + i < count; ++i) {
    const int row = comboTop_ + i;
    const unsigned attrs = row == comboRow_ ? (terminal::kReverse | terminal::kBold) : terminal::kPlain;
    painter.Fill(terminal::CellRect{comboList_.x + 1, comboList_.y + 1 + i, comboList_.w - 2, 1}, attrs);
    painter.Text(comboList_.y + 1 + i, comboList_.x + 1, comboList_.w - 2, combo->GetLBText(row), attrs);
  }
  // The cursor is hidden while the list is up.
  painter.Cursor(-1, -1);
}

}  // namespace window
