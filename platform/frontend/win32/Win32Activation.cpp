// Which real window takes input, where its focus is, and where a new one
// opens: the front end's share of the activation Windows does.
#include "platform/frontend/win32/Win32Native.h"
#include "platform/frontend/win32/Win32Placement.h"

namespace window {

void Win32FrontEnd::EnableForModality(const Window* going) {
  // Only the innermost modal window takes input, as with real modal dialogs.
  Window* active = system_.ActiveModalWindow();
  if (active == going) active = nullptr;
  for (Window* w : system_.ZOrder()) {
    auto it = natives_.find(w->Handle());
    if (w == going || it == natives_.end() || !it->second->hwnd || w->Kind() != WindowKind::kDialog) continue;
    const bool enable = active == nullptr || active == w;
    if (enable != it->second->enabled) {
      EnableWindow(it->second->hwnd, enable ? TRUE : FALSE);
      it->second->enabled = enable;
    }
  }
}

void Win32FrontEnd::MirrorFocus(Native& native, Dialog& dialog, bool takesInput) {
  if (takesInput && !native.active) {
    // The window takes input again (first shown, or a dialog over it went):
    // it is brought forward and the model's focus placed anew.
    SetForegroundWindow(native.hwnd);
    native.focusShown = kFocusNotPlaced;
  } else if (!takesInput && native.active) {
    // Another window takes over: the model learns where the operator left
    // the focus, so it comes back there.
    HWND focus = GetFocus();
    if (focus && IsChild(native.hwnd, focus)) dialog.SetFocus(GetDlgCtrlID(focus));
    native.focusShown = dialog.GetFocusId();
  }
  native.active = takesInput;
  // The model moved its focus (a focused button went disabled, say, and
  // the real focus with it): the real one follows.
  if (takesInput && native.focusShown != dialog.GetFocusId()) {
    native.focusShown = dialog.GetFocusId();
    if (HWND focus = GetDlgItem(native.hwnd, native.focusShown)) SetFocus(focus);
  }
}

void Win32FrontEnd::CentreOver(HWND hwnd, HWND owner) {
  // A template without a position would open at the screen's top-left,
  // a dialog over its owner's caption.
  RECT work{};
  if (!SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
    work = RECT{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  }
  RECT over = work;
  if (owner && !IsIconic(owner)) GetWindowRect(owner, &over);
  RECT mine{};
  GetWindowRect(hwnd, &mine);
  const ScreenBox area{work.left, work.top, work.right, work.bottom};
  const ScreenPoint at = CentredOrigin(ScreenBox{over.left, over.top, over.right, over.bottom}, mine.right - mine.left,
                                       mine.bottom - mine.top, area);
  SetWindowPos(hwnd, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace window
