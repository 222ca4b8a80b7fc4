// The dialog templates: the console window, the configuration chooser and
// the ban dialog.
// Positions and sizes are dialog units; the order of the controls is the tab
// order. Tab stops sit on the controls an operator works with (lists, buttons,
// the console and its input line), not on labels or the read-only counters.

#include "res/ControlIds.h"
#include "res/Resources.h"

namespace res {
namespace {

using window::ControlKind;
using window::ControlTemplate;
using window::DialogTemplate;
using window::kNoId;

constexpr const char* kDialogFont = "MS Sans Serif";
constexpr int kDialogFontSize = 8;

constexpr uint32_t kCounterEdit = window::kStyleReadOnly | window::kStyleNoBorder;
constexpr uint32_t kListCommon = window::kStyleReportView | window::kStyleSingleSel | window::kStyleTabStop;

ControlTemplate Ctl(int id, ControlKind kind, const char* text, int x, int y, int cx, int cy,
                    uint32_t style = window::kStyleNone) {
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
  d.style = window::kDlgPopup | window::kDlgCaption | window::kDlgSysMenu | window::kDlgSizingBorder |
            window::kDlgMinimizeBox | window::kDlgMaximizeBox | window::kDlgClientEdge;
  d.controls = {
      Ctl(kNoId, kGroupBox, "Server Info", 7, 7, 355, 51),
      Ctl(kNoId, kStatic, "Server Name:", 30, 17, 46, 12),
      Ctl(kIdcServerName, kStatic, "<server name>", 89, 17, 120, 12),
      Ctl(kNoId, kStatic, "Running Time:", 30, 41, 46, 12),
      Ctl(kIdcRunningTime, kStatic, "<server time>", 89, 41, 120, 12),
      Ctl(kNoId, kStatic, "Current Players:", 23, 159, 50, 12),
      Ctl(kIdcTotal, kEdit, "", 278, 29, 20, 12, kCounterEdit),
      Ctl(kNoId, kStatic, "Total Players:", 227, 29, 43, 12),
      Ctl(kIdcPeak, kEdit, "", 278, 17, 20, 12, kCounterEdit),
      Ctl(kNoId, kStatic, "Time in Level:", 376, 17, 45, 12),
      Ctl(kIdcLevelTime, kStatic, "Static", 426, 17, 37, 12),
      Ctl(kNoId, kStatic, "Average Ping:", 125, 159, 45, 12),
      Ctl(kIdcAvgPing, kEdit, "", 175, 159, 20, 12, kCounterEdit),
      Ctl(kNoId, kGroupBox, "Players", 7, 59, 355, 115),
      Ctl(kIdcPlayerList, kListView, "List1", 17, 69, 335, 85, kListCommon | window::kStyleNoSortHeader),
      Ctl(kIdcKick, kButton, "&Kick Player", 248, 157, 72, 12, window::kStyleDisabled | window::kStyleTabStop),
      Ctl(kNoId, kGroupBox, "Levels", 366, 7, 130, 167),
      Ctl(kIdcLevelList, kListView, "List1", 376, 30, 110, 124,
          kListCommon | window::kStyleShowSelAlways | window::kStyleNoColumnHeader | window::kStyleNoLabelWrap),
      Ctl(kIdcNextLevel, kButton, "&Next Level", 373, 157, 54, 12, window::kStyleTabStop),
      Ctl(kIdcSelectLevel, kButton, "Select &Level", 435, 157, 54, 12, window::kStyleTabStop),
      Ctl(kIdcTerminate, kButton, "Terminate Server", 249, 41, 70, 12, window::kStyleMultiLine | window::kStyleTabStop),
      Ctl(kNoId, kGroupBox, "Console", 7, 176, 491, 87),
      Ctl(kIdcConsoleInput, kEdit, "", 28, 245, 355, 12,
          window::kStyleBorder | window::kStyleAutoHScroll | window::kStyleTabStop),
      Ctl(kIdcClearConsole, kButton, "Clear Console", 411, 245, 54, 12, window::kStyleTabStop),
      Ctl(kIdcConsole, kEdit, "", 14, 189, 473, 52,
          window::kStyleMultiLine | window::kStyleReadOnly | window::kStyleVScroll | window::kStyleAutoVScroll |
              window::kStyleTabStop),
      Ctl(kIdcSend, kButton, "*Send*", 388, 0, 35, 8, window::kStyleDefaultButton | window::kStyleHidden),
      Ctl(kIdcStart, kButton, "*Button1*", 351, 0, 35, 8, window::kStyleHidden),
      Ctl(kNoId, kStatic, "Game Type:", 30, 29, 46, 12),
      Ctl(kIdcGameType, kStatic, "<game type>", 89, 29, 120, 12),
      Ctl(kNoId, kStatic, "Peak Players:", 226, 17, 43, 12),
      Ctl(kIdcPlayers, kStatic, "<players>", 75, 159, 30, 12),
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
  d.style = window::kDlgPopup | window::kDlgCaption | window::kDlgSysMenu | window::kDlgModalFrame;
  d.controls = {
      Ctl(kNoId, kStatic, "Server Config File:", 10, 10, 142, 10),
      Ctl(kIdcConfigCombo, kComboBox, "", 10, 23, 142, 12,
          window::kStyleDropDownList | window::kStyleSort | window::kStyleVScroll | window::kStyleTabStop),
      Ctl(kIdOk, kButton, "OK", 26, 57, 50, 14, window::kStyleDefaultButton | window::kStyleTabStop),
      Ctl(kIdCancel, kButton, "Cancel", 86, 57, 50, 14, window::kStyleTabStop),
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
  d.style = window::kDlgPopup | window::kDlgCaption | window::kDlgSysMenu | window::kDlgModalFrame;
  d.controls = {
      Ctl(kIdcBanTarget, kStatic, "", 10, 8, 280, 10),
      Ctl(kNoId, kStatic, "Duration (90s, 30m, 2h, 7d; empty or 0: for ever):", 10, 24, 280, 10),
      Ctl(kIdcBanDuration, kEdit, "", 10, 36, 60, 12,
          window::kStyleBorder | window::kStyleAutoHScroll | window::kStyleTabStop),
      Ctl(kNoId, kStatic, "Reason:", 10, 52, 280, 10),
      Ctl(kIdcBanReason, kEdit, "", 10, 64, 280, 12,
          window::kStyleBorder | window::kStyleAutoHScroll | window::kStyleTabStop),
      Ctl(kIdOk, kButton, "Ban", 93, 84, 50, 14, window::kStyleDefaultButton | window::kStyleTabStop),
      Ctl(kIdCancel, kButton, "Cancel", 157, 84, 50, 14, window::kStyleTabStop),
  };
  return d;
}

}  // namespace

const window::DialogTemplate* LoadDialogTemplate(int id) {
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
