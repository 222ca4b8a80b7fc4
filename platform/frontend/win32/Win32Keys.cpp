// See Win32Keys.h.
#include "platform/frontend/win32/Win32Keys.h"

namespace window {

int ModelKeyOf(WPARAM vk) {
  switch (vk) {
    case VK_RETURN:
      return kKeyEnter;
    case VK_ESCAPE:
      return kKeyEscape;
    case VK_TAB:
      return kKeyTab;
    case VK_BACK:
      return kKeyBackspace;
    case VK_UP:
      return kKeyUp;
    case VK_DOWN:
      return kKeyDown;
    case VK_LEFT:
      return kKeyLeft;
    case VK_RIGHT:
      return kKeyRight;
    case VK_DELETE:
      return kKeyDelete;
    default:
      break;
  }
  if ((vk >= '0' && vk <= '9') || vk == ' ') return static_cast<int>(vk);
  if (vk >= 'A' && vk <= 'Z') return static_cast<int>(vk - 'A' + 'a');
  return 0x10000 + static_cast<int>(vk);  // a key the model has no name for
}

int HeldModifiers() {
  int mods = kModNone;
  if (GetKeyState(VK_SHIFT) < 0) mods |= kModShift;
  if (GetKeyState(VK_CONTROL) < 0) mods |= kModCtrl;
  if (GetKeyState(VK_MENU) < 0) mods |= kModAlt;
  return mods;
}

bool ControlKeepsKey(const MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return false;
  if (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE) return false;
  // The key arrives at the combo box or, for a box with an edit field, at
  // its child: either way the box is the key's window or that one's parent.
  for (HWND w = msg.hwnd; w; w = GetParent(w)) {
    char cls[32] = {};
    GetClassNameA(w, cls, sizeof cls);
    if (lstrcmpiA(cls, "ComboBox") == 0) return SendMessageA(w, CB_GETDROPPEDSTATE, 0, 0) != 0;
    if (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) continue;
    break;
  }
  return false;
}

namespace {

bool TakesArrowFocus(HWND control) {
  const auto style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
  if (!(style & WS_TABSTOP) || !IsWindowVisible(control) || !IsWindowEnabled(control)) return false;
  return !(SendMessageA(control, WM_GETDLGCODE, 0, 0) & DLGC_STATIC);
}

}  // namespace

bool MoveFocusByArrow(HWND dialog, const MSG& msg) {
  if (msg.message != WM_KEYDOWN) return false;
  const bool back = msg.wParam == VK_UP || msg.wParam == VK_LEFT;
  if (!back && msg.wParam != VK_DOWN && msg.wParam != VK_RIGHT) return false;
  HWND focus = GetFocus();
  if (!focus || !IsChild(dialog, focus)) return false;
  if (SendMessageA(focus, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) & DLGC_WANTARROWS) {
    return false;
  }
  HWND next = focus;
  for (int steps = 0; steps < 1000; ++steps) {  // the group is finite; guard against a cycle that skips `focus`
    next = GetNextDlgGroupItem(dialog, next, back ? TRUE : FALSE);
    if (!next || next == focus) return true;  // nothing else to go to: the key is spent
    if (TakesArrowFocus(next)) {
      SendMessageA(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(next), TRUE);
      return true;
    }
  }
  return true;  // a cycle without a control to go to: the focus stays
}

}  // namespace window
