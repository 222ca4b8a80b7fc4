/*
 * Keeps a list view's columns and rows as plain data. Each row holds its cells, item data, state
 * image, selection flag and a change counter. Operations that alter or renumber rows bump the
 * affected counters and call Changed. Selection changes also raise kItemChanged for every row
 * whose flag actually flips. The selection mark, focused row and top index are row indices kept in
 * step with inserts and deletes, with -1 meaning none for the first two.
 */
#include "platform/window/ListView.h"

#include <algorithm>

namespace window {

int ListView::InsertColumn(int column, std::string_view heading, Alignment align, int width) {
  if (column < 0) return -1;
  const int at = std::min(column, GetColumnCount());
  // A negative width sizes the column from its heading length.
  const int w = width >= 0 ? width : static_cast<int>(heading.size()) * kAverageCharWidthPixels;
  columns_.insert(columns_.begin() + at, ListColumn{std::string(heading), w, align});
  for (ListRow& row : rows_) {
    // Only rows whose cells reach past the new position get an empty cell. Shorter rows stay short
    // because missing cells read as empty text.
    if (static_cast<int>(row.cells.size()) > at) row.cells.insert(row.cells.begin() + at, std::string());
  }
  Changed();
  return at;
}

int ListView::GetColumnWidth(int column) const {
  return column >= 0 && column < GetColumnCount() ? Column(column).width : 0;
}

bool ListView::SetColumnWidth(int column, int width) {
  if (column < 0 || column >= GetColumnCount()) return false;
  int w = width;
  if (width == kAutoSizeUseHeader) {
    int others = 0;
    for (int c = 0; c < GetColumnCount(); ++c) {
      if (c != column) others += columns_[static_cast<size_t>(c)].width;
    }
    const int header = static_cast<int>(columns_[static_cast<size_t>(column)].text.size()) * kAverageCharWidthPixels;
    // The column takes what the control's width leaves after the other columns, but never less
    // than its heading's width.
    w = std::max(WidthPixels() - others, header);
  } else if (width < 0) {
    // Any other negative width is refused.
    return false;
  }
  columns_[static_cast<size_t>(column)].width = w;
  Changed();
  return true;
}

int ListView::InsertItem(int index, std::string_view text) {
  if (index < 0) return -1;
  const int at = std::min(index, GetItemCount());
  ListRow row;
  row.cells.emplace_back(text);
  rows_.insert(rows_.begin() + at, std::move(row));
  // A -1 index is never at or past `at`, so it stays -1.
  if (selectionMark_ >= at) ++selectionMark_;
  if (focusedRow_ >= at) ++focusedRow_;
  // Every row from the insert onward has a new index, so each one counts as changed.
  for (int r = at; r < GetItemCount(); ++r) ++rows_[static_cast<size_t>(r)].changes;
  Changed();
  return at;
}

bool ListView::DeleteItem(int row) {
  if (!ValidRow(row)) return false;
  rows_.erase(rows_.begin() + row);
  // The deleted row's mark or focus becomes -1, and later rows move up by one.
  auto shift = [row](int& index) {
    if (index == row)
      index = -1;
    else if (index > row)
      --index;
  };
  shift(selectionMark_);
  shift(focusedRow_);
  for (int r = row; r < GetItemCount(); ++r) ++rows_[static_cast<size_t>(r)].changes;
  // Keeps the top index on an existing row, or 0 once the list is empty.
  topIndex_ = std::clamp(topIndex_, 0, std::max(0, GetItemCount() - 1));
  Changed();
  return true;
}

bool ListView::DeleteAllItems() {
  rows_.clear();
  selectionMark_ = -1;
  focusedRow_ = -1;
  topIndex_ = 0;
  Changed();
  return true;
}

bool ListView::SetItemText(int row, int column, std::string_view text) {
  // Column 0 is accepted even before any column exists.
  if (!ValidRow(row) || column < 0 || column >= std::max(GetColumnCount(), 1)) return false;
  auto& cells = rows_[static_cast<size_t>(row)].cells;
  if (static_cast<int>(cells.size()) <= column) {
    // Empty text for a cell the row does not have yet stores nothing.
    if (text.empty()) return true;
    cells.resize(static_cast<size_t>(column) + 1);
  }
  // Unchanged text does not bump the row's counter.
  if (cells[static_cast<size_t>(column)] == text) return true;
  cells[static_cast<size_t>(column)] = text;
  RowChanged(row);
  return true;
}

std::string ListView::GetItemText(int row, int column) const {
  if (!ValidRow(row) || column < 0) return {};
  const auto& cells = Row(row).cells;
  return column < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(column)] : std::string();
}

bool ListView::SetItemData(int row, intptr_t data) {
  if (!ValidRow(row)) return false;
  rows_[static_cast<size_t>(row)].data = data;
  return true;
}

intptr_t ListView::GetItemData(int row) const { return ValidRow(row) ? Row(row).data : 0; }

bool ListView::SetItemStateImage(int row, int image) {
  if (!ValidRow(row)) return false;
  // Only the low four bits are stored. For example 0x13 becomes 3.
  const int kept = image & 0xF;
  if (rows_[static_cast<size_t>(row)].stateImage != kept) {
    rows_[static_cast<size_t>(row)].stateImage = kept;
    RowChanged(row);
  }
  return true;
}

int ListView::GetItemStateImage(int row) const { return ValidRow(row) ? Row(row).stateImage : 0; }

bool ListView::SetItemSelected(int row, bool selected) {
  if (!ValidRow(row)) return false;
  if (selected) {
    // Selecting one row first clears all others, so the list keeps a single selection. Each
    // cleared row raises its own notification.
    for (int r = 0; r < GetItemCount(); ++r) {
      if (r != row) ChangeSelection(r, false);
    }
  }
  ChangeSelection(row, selected);
  return true;
}

bool ListView::IsItemSelected(int row) const { return ValidRow(row) && Row(row).selected; }

int ListView::GetNextSelected(int start) const {
  // A start of -1 searches from row 0.
  for (int r = std::max(start + 1, 0); r < GetItemCount(); ++r) {
    if (Row(r).selected) return r;
  }
  return -1;
}

void ListView::SetFocusedRow(int row) {
  const int next = ValidRow(row) ? row : -1;
  if (next == focusedRow_) return;
  const int old = focusedRow_;
  focusedRow_ = next;
  // Both the row losing focus and the row gaining it repaint.
  if (ValidRow(old)) RowChanged(old);
  if (ValidRow(next)) RowChanged(next);
}

void ListView::RedrawItems(int first, int last) {
  bool any = false;
  // The range is inclusive and clipped to existing rows.
  for (int r = std::max(first, 0); r <= last && r < GetItemCount(); ++r) {
    ++rows_[static_cast<size_t>(r)].changes;
    any = true;
  }
  if (any) Changed();
}

void ListView::SetStateImageList(const ImageList* images) {
  stateImages_ = images;
  Changed();
}

void ListView::SetTopIndex(int row) {
  const int top = std::clamp(row, 0, std::max(0, GetItemCount() - 1));
  if (top == topIndex_) return;
  topIndex_ = top;
  Changed();
}

void ListView::EnsureVisible(int row, int visibleRows) {
  if (!ValidRow(row) || visibleRows < 1) return;
  if (row < topIndex_)
    SetTopIndex(row);
  else if (row >= topIndex_ + visibleRows)
    SetTopIndex(row - visibleRows + 1);
}

void ListView::SelectRow(int row) {
  if (!ValidRow(row)) {
    // An invalid row clears every selection but leaves the focus and mark untouched.
    for (int r = 0; r < GetItemCount(); ++r) ChangeSelection(r, false);
    return;
  }
  SetItemSelected(row, true);
  SetFocusedRow(row);
  selectionMark_ = row;
}

void ListView::DoubleClickRow(int row) {
  SelectRow(row);
  // The notification follows the selection, so handlers see the row already selected and focused.
  RaiseNotify(NotifyCode::kDoubleClick);
}

void ListView::RowChanged(int row) {
  ++rows_[static_cast<size_t>(row)].changes;
  Changed();
}

void ListView::ChangeSelection(int row, bool selected) {
  if (!ValidRow(row)) return;  // a notification handler may have removed rows
  ListRow& r = rows_[static_cast<size_t>(row)];
  if (r.selected == selected) return;
  r.selected = selected;
  RowChanged(row);
  RaiseNotify(NotifyCode::kItemChanged);
}

}  // namespace window
