// A drop-down list combo box. With kStyleSort, AddString keeps the items
// sorted without regard to case. Its text is the selected item's. Window
// thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Control.h"

namespace window {

class ComboBox : public Control {
 public:
  explicit ComboBox(const ControlTemplate& tmpl) : Control(tmpl) {}

  bool IsSorted() const { return HasStyle(kStyleSort); }
  // Adds an item (at its sorted place when sorted, else at the end; equal
  // items keep the order they came in); returns its index. The selection
  // stays on the same item.
  int AddString(std::string_view text);
  void ResetContent();
  int GetCount() const { return static_cast<int>(items_.size()); }
  // Selects item `index` (-1: none); returns it, or -1 when out of range.
  int SetCurSel(int index);
  int GetCurSel() const { return cur_; }
  std::string GetLBText(int index) const;  // empty when out of range

  // The operator picked an item: selects it and notifies SelChange.
  void SelectItem(int index);

 private:
  std::vector<std::string> items_;
  int cur_ = -1;
};

}  // namespace window
