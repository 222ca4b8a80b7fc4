// A dialog resource as data: the dialog's caption, size and font, and its
// controls with ids, texts, positions and sizes in dialog units, styles and
// tab order (the order of `controls`). Plain values; res/ holds the instances,
// Dialog builds its controls from one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace window {

enum class ControlKind { kGroupBox, kStatic, kEdit, kListView, kButton, kComboBox };

// Style bits of a control; only the ones the program relies on.
enum ControlStyle : uint32_t {
  kStyleNone = 0,
  kStyleDisabled = 1u << 0,
  kStyleHidden = 1u << 1,
  kStyleDefaultButton = 1u << 2,  // Enter in the dialog triggers it
  kStyleReadOnly = 1u << 3,
  kStyleNoBorder = 1u << 4,
  kStyleBorder = 1u << 5,
  kStyleMultiLine = 1u << 6,
  kStyleVScroll = 1u << 7,
  kStyleAutoVScroll = 1u << 8,
  kStyleAutoHScroll = 1u << 9,
  kStyleReportView = 1u << 10,  // list view in report view
  kStyleSingleSel = 1u << 11,
  kStyleShowSelAlways = 1u << 12,
  kStyleNoColumnHeader = 1u << 13,
  kStyleNoSortHeader = 1u << 14,  // header not clickable
  kStyleNoLabelWrap = 1u << 15,
  kStyleSort = 1u << 16,  // combo box sorts its items
  kStyleDropDownList = 1u << 17,
  kStyleTabStop = 1u << 18,
};

inline constexpr int kNoId = -1;

struct ControlTemplate {
  int id = kNoId;
  ControlKind kind = ControlKind::kStatic;
  std::string text;
  int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  uint32_t style = kStyleNone;
};

// Window styles of the dialog itself.
enum DialogStyle : uint32_t {
  kDlgNone = 0,
  kDlgPopup = 1u << 0,
  kDlgCaption = 1u << 1,
  kDlgSysMenu = 1u << 2,
  kDlgSizingBorder = 1u << 3,
  kDlgMinimizeBox = 1u << 4,
  kDlgMaximizeBox = 1u << 5,
  kDlgClientEdge = 1u << 6,
  kDlgModalFrame = 1u << 7,
};

struct DialogTemplate {
  int id = 0;
  std::string caption;
  int cx = 0, cy = 0;  // dialog units
  std::string fontName;
  int fontSize = 8;
  uint32_t style = kDlgNone;
  std::vector<ControlTemplate> controls;  // in tab order
};

// Dialog units to pixels for the dialog font the program uses (base units
// 6 x 13 pixels): x * 6 / 4 and y * 13 / 8, cut toward zero.
inline int DialogUnitsToPixelsX(int du) { return du * 6 / 4; }
inline int DialogUnitsToPixelsY(int du) { return du * 13 / 8; }

}  // namespace window
