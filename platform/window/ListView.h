// A list view in report view: columns with headers, rows of text cells with
// item data, a state image and a selection (single selection: selecting one
// row clears the others), a selection mark kept apart from the selection,
// and a focused row. Window thread only.
//
// Selection changes (by the program or the operator) notify the parent with
// ItemChanged, once per row whose selection changed; a double click notifies
// DoubleClick. Rows are redrawn when they change or RedrawItems asks for it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Control.h"

namespace window {

class ImageList;

enum class Alignment { kLeft, kRight, kCenter };

// SetColumnWidth: make the last column fill the rest of the list's width
// (at least as wide as its header text).
inline constexpr int kAutoSizeUseHeader = -2;

// Average width of a character of the dialog font, in pixels.
inline constexpr int kAverageCharWidthPixels = 6;

struct ListColumn {
  std::string text;
  int width = 0;  // pixels
  Alignment align = Alignment::kLeft;
};

struct ListRow {
  std::vector<std::string> cells;  // one per column (missing = empty)
  intptr_t data = 0;
  int stateImage = 0;  // 1-based into the state image list, 0 = none
  bool selected = false;
  uint64_t changes = 0;  // bumped when the row must be redrawn
};

class ListView : public Control {
 public:
  explicit ListView(const ControlTemplate& tmpl) : Control(tmpl) {}

  // --- columns ---
  // Inserts before `column` (clamped to the end); returns its index, -1 on error.
  int InsertColumn(int column, std::string_view heading, Alignment align = Alignment::kLeft, int width = -1);
  int GetColumnCount() const { return static_cast<int>(columns_.size()); }
  const ListColumn& Column(int column) const { return columns_.at(static_cast<size_t>(column)); }
  int GetColumnWidth(int column) const;
  // Pixels, or kAutoSizeUseHeader. False for an unknown column.
  bool SetColumnWidth(int column, int width);

  // --- rows ---
  // Inserts a row with `text` in column 0 before `index` (an index beyond the
  // end appends); returns the new row's index, -1 when index < 0. Rows at
  // and after it move down, and so do the selection mark and focused row.
  int InsertItem(int index, std::string_view text);
  bool DeleteItem(int row);
  bool DeleteAllItems();
  int GetItemCount() const { return static_cast<int>(rows_.size()); }
  const ListRow& Row(int row) const { return rows_.at(static_cast<size_t>(row)); }

  bool SetItemText(int row, int column, std::string_view text);  // redraw only when it differs
  std::string GetItemText(int row, int column) const;            // empty when out of range
  bool SetItemData(int row, intptr_t data);
  intptr_t GetItemData(int row) const;  // 0 when out of range
  // The list keeps the low four bits of `image`.
  bool SetItemStateImage(int row, int image);
  int GetItemStateImage(int row) const;  // 0 when out of range

  // --- selection ---
  // Selects (clearing any other selection) or deselects one row.
  bool SetItemSelected(int row, bool selected);
  bool IsItemSelected(int row) const;
  // First selected row after `start` (-1: from the top), or -1.
  int GetNextSelected(int start = -1) const;
  int GetSelectionMark() const { return selectionMark_; }
  void SetSelectionMark(int row) { selectionMark_ = row; }
  int GetFocusedRow() const { return focusedRow_; }
  void SetFocusedRow(int row);

  // Marks rows first..last for redrawing.
  void RedrawItems(int first, int last);

  // --- item data shown as a column ---
  // Front ends that have room show each row's item data as a number under
  // `heading` (empty: not shown). The data stays the program's; this only
  // says that an operator may read it (a client number commands take).
  void ShowItemData(std::string heading) { dataHeading_ = std::move(heading); }
  const std::string& ItemDataHeading() const { return dataHeading_; }

  // --- state images (not owned) ---
  void SetStateImageList(const ImageList* images);
  const ImageList* GetStateImageList() const { return stateImages_; }

  // --- scrolling (front ends) ---
  int GetTopIndex() const { return topIndex_; }
  void SetTopIndex(int row);
  // Scrolls so `row` shows within `visibleRows` rows.
  void EnsureVisible(int row, int visibleRows);

  // --- operator actions (front ends) ---
  // A click on `row`, or on the empty part of the list (-1): selects that
  // row only (or nothing), moves the focused row and the selection mark.
  void SelectRow(int row);
  // A double click: selects as a click, then notifies DoubleClick.
  void DoubleClickRow(int row);

 private:
  bool ValidRow(int row) const { return row >= 0 && row < GetItemCount(); }
  void RowChanged(int row);
  void ChangeSelection(int row, bool selected);  // one row, notifies on change

  std::vector<ListColumn> columns_;
  std::vector<ListRow> rows_;
  int selectionMark_ = -1;
  int focusedRow_ = -1;
  int topIndex_ = 0;
  const ImageList* stateImages_ = nullptr;
  std::string dataHeading_;
};

}  // namespace window
