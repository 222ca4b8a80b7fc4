// The dialog templates: the console window, the configuration chooser and
// the ban dialog.
// Positions and sizes are dialog units; the order of the controls is the tab
// order. Tab stops sit on the controls an operator works with (lists, buttons,
// the console and its input line), not on labels or the read-only counters.

#include "res/ControlIds.h"
#include "res/Resources.h"

namespace res {
namespace {

using win::ControlKind;
using win::ControlTemplate;
using win::DialogTemplate;
using win::kNoId;

constexpr const char* kDialogFont = "MS Sans Serif";
constexpr int kDialogFontSize = 8;

constexpr uint32_t kCounterEdit = win::kStyleReadOnly | win::kStyleNoBorder;
constexpr uint32_t kListCommon = win::kStyleReportView | win::kStyleSingleSel | win::kStyleTabStop;

ControlTemplate Ctl(int id, ControlKind kind, const char* text, int x, int y, int cx, int cy,
                    uint32_t style = win::kStyleNone) {
  return ControlTemplate{id, kind, text, x, y, cx, cy, style};
}

DialogTemplate MakeServerDialog() {
  using enum ControlKind;
  DialogTemplate d;
  d.id = kIddServer;
  d.caption = "Korm Dedicated server Ulven edition v1.0.2";
  d.cx = 505;
  d.cy = 270;
  d.fontName = kDialogFont;
  d.fontSize = kDialogFontSize;
  d.style = win::kDlgPopup | win::kDlgCaption | win::kDlgSysMenu | win::kDlgSizingBorder |
            win::kDlgMinimizeBox | win::kDlgMaximizeBox | win::kDlgClientEdge;
  d.controls = {
      Ctl(kNoId, GroupBox, "Server Info", 7, 7, 355, 51),
      Ctl(kNoId, Static, "Server Name:", 30, 17, 46, 12),
      Ctl(kIdcServerName, Static, "<server name>", 89, 17, 120, 12),
      Ctl(kNoId, Static, "Running Time:", 30, 41, 46, 12),
      Ctl(kIdcRunningTime, Static, "<server time>", 89, 41, 120, 12),
      Ctl(kNoId, Static, "Current Players:", 23, 159, 50, 12),
      Ctl(kIdcTotal, Edit, "", 278, 29, 20, 12, kCounterEdit),
      Ctl(kNoId, Static, "Total Players:", 227, 29, 43, 12),
      Ctl(kIdcPeak, Edit, "", 278, 17, 20, 12, kCounterEdit),
      Ctl(kNoId, Static, "Time in Level:", 376, 17, 45, 12),
      Ctl(kIdcLevelTime, Static, "Static", 426, 17, 37, 12),
      Ctl(kNoId, Static, "Average Ping:", 125, 159, 45, 12),
      Ctl(kIdcAvgPing, Edit, "", 175, 159, 20, 12, kCounterEdit),
      Ctl(kNoId, GroupBox, "Players", 7, 59, 355, 115),
      Ctl(kIdcPlayerList, ListView, "List1", 17, 69, 335, 85, kListCommon | win::kStyleNoSortHeader),
      Ctl(kIdcKick, Button, "&Kick Player", 248, 157, 72, 12, win::kStyleDisabled | win::kStyleTabStop),
      Ctl(kNoId, GroupBox, "Levels", 366, 7, 130, 167),
      Ctl(kIdcLevelList, ListView, "List1", 376, 30, 110, 124,
          kListCommon | win::kStyleShowSelAlways | win::kStyleNoColumnHeader | win::kStyleNoLabelWrap),
      Ctl(kIdcNextLevel, Button, "&Next Level", 373, 157, 54, 12, win::kStyleTabStop),
      Ctl(kIdcSelectLevel, Button, "Select &Level", 435, 157, 54, 12, win::kStyleTabStop),
      Ctl(kIdcTerminate, Button, "Terminate Server", 249, 41, 70, 12, win::kStyleMultiLine | win::kStyleTabStop),
      Ctl(kNoId, GroupBox, "Console", 7, 176, 491, 87),
      Ctl(kIdcConsoleInput, Edit, "", 28, 245, 355, 12,
          win::kStyleBorder | win::kStyleAutoHScroll | win::kStyleTabStop),
      Ctl(kIdcClearConsole, Button, "Clear Console", 411, 245, 54, 12, win::kStyleTabStop),
      Ctl(kIdcConsole, Edit, "", 14, 189, 473, 52,
          win::kStyleMultiLine | win::kStyleReadOnly | win::kStyleVScroll | win::kStyleAutoVScroll |
              win::kStyleTabStop),
      Ctl(kIdcSend, Button, "*Send*", 388, 0, 35, 8, win::kStyleDefaultButton | win::kStyleHidden),
      Ctl(kIdcStart, Button, "*Button1*", 351, 0, 35, 8, win::kStyleHidden),
      Ctl(kNoId, Static, "Game Type:", 30, 29, 46, 12),
      Ctl(kIdcGameType, Static, "<game type>", 89, 29, 120, 12),
      Ctl(kNoId, Static, "Peak Players:", 226, 17, 43, 12),
      Ctl(kIdcPlayers, Static, "<players>", 75, 159, 30, 12),
  };
  return d;
}

// The chooser: a label over the combo box, OK and Cancel centred below.
// A combo box's height is that of its closed field; the front end sizes the
// dropped list from its items.
DialogTemplate MakeSelectConfigDialog() {
  using enum ControlKind;
  DialogTemplate d;
  d.id = kIddSelectConfig;
  d.caption = "Select Config";
  d.cx = 162;
  d.cy = 81;
  d.fontName = kDialogFont;
  d.fontSize = kDialogFontSize;
  d.style = win::kDlgPopup | win::kDlgCaption | win::kDlgSysMenu | win::kDlgModalFrame;
  d.controls = {
      Ctl(kNoId, Static, "Server Config File:", 10, 10, 142, 10),
      Ctl(kIdcConfigCombo, ComboBox, "", 10, 23, 142, 12,
          win::kStyleDropDownList | win::kStyleSort | win::kStyleVScroll | win::kStyleTabStop),
      Ctl(kIdOk, Button, "OK", 26, 57, 50, 14, win::kStyleDefaultButton | win::kStyleTabStop),
      Ctl(kIdCancel, Button, "Cancel", 86, 57, 50, 14, win::kStyleTabStop),
  };
  return d;
}

// "Ban...": the player named on top, the duration and the reason below,
// Ban and Cancel centred at the bottom. The top line is wide enough for a
// player with the longest name and address, and for the refusal of a
// duration as long as its field takes (four dialog units a character);
// the box still fits an 80x24 terminal with its frame.
DialogTemplate MakeBanDialog() {
  using enum ControlKind;
  DialogTemplate d;
  d.id = kIddBan;
  d.caption = "Ban Player";
  d.cx = 300;
  d.cy = 104;
  d.fontName = kDialogFont;
  d.fontSize = kDialogFontSize;
  d.style = win::kDlgPopup | win::kDlgCaption | win::kDlgSysMenu | win::kDlgModalFrame;
  d.controls = {
      Ctl(kIdcBanTarget, Static, "", 10, 8, 280, 10),
      Ctl(kNoId, Static, "Duration (90s, 30m, 2h, 7d; empty or 0: for ever):", 10, 24, 280, 10),
      Ctl(kIdcBanDuration, Edit, "", 10, 36, 60, 12, win::kStyleBorder | win::kStyleAutoHScroll | win::kStyleTabStop),
      Ctl(kNoId, Static, "Reason:", 10, 52, 280, 10),
      Ctl(kIdcBanReason, Edit, "", 10, 64, 280, 12, win::kStyleBorder | win::kStyleAutoHScroll | win::kStyleTabStop),
      Ctl(kIdOk, Button, "Ban", 93, 84, 50, 14, win::kStyleDefaultButton | win::kStyleTabStop),
      Ctl(kIdCancel, Button, "Cancel", 157, 84, 50, 14, win::kStyleTabStop),
  };
  return d;
}

}  // namespace

const win::DialogTemplate* LoadDialogTemplate(int id) {
  switch (id) {
    case kIddServer: {
      static const DialogTemplate server = MakeServerDialog();
      return &server;
    }
    case kIddSelectConfig: {
      static const DialogTemplate chooser = MakeSelectConfigDialog();
      return &chooser;
    }
    case kIddBan: {
      static const DialogTemplate ban = MakeBanDialog();
      return &ban;
    }
    default:
      return nullptr;
  }
}

}  // namespace res
