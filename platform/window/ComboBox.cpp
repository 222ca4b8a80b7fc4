/*
 * Keeps a combo box's item list and selection, copies the selected item into the control's text,
 * and reports each change and operator pick to the parent.
 */
#include "platform/window/ComboBox.h"

#include <algorithm>

#include "platform/os/NoCase.h"

namespace window {

int ComboBox::AddString(std::string_view text) {
  auto at = items_.end();
  if (IsSorted()) {
    // upper_bound places a new item after any that compare equal ignoring case, so equal items
    // keep the order they came in.
    at = std::upper_bound(items_.begin(), items_.end(), text,
                          [](std::string_view a, const std::string& b) { return platform::CompareNoCase(a, b) < 0; });
  }
  const int index = static_cast<int>(at - items_.begin());
  items_.insert(at, std::string(text));
  // An insert at or before the selected index shifts it: with cur_ at 2, an item added at index 1
  // moves the selection to 3.
  if (cur_ >= index) ++cur_;
  Changed();
  return index;
}

void ComboBox::ResetContent() {
  items_.clear();
  cur_ = -1;
  Control::SetWindowText("");
  Changed();
}

int ComboBox::SetCurSel(int index) {
  if (index < -1 || index >= GetCount()) {
    cur_ = -1;
    Control::SetWindowText("");
    return -1;
  }
  cur_ = index;
  Control::SetWindowText(index < 0 ? std::string() : items_[static_cast<size_t>(index)]);
  Changed();
  return index;
}

std::string ComboBox::GetLBText(int index) const {
  return index >= 0 && index < GetCount() ? items_[static_cast<size_t>(index)] : std::string();
}

// Picking the already selected item sends no SelChange.
void ComboBox::SelectItem(int index) {
  if (index < 0 || index >= GetCount() || index == cur_) return;
  SetCurSel(index);
  RaiseNotify(NotifyCode::kSelChange);
}

}  // namespace window
