// The window procedures of the front end's real windows: the dialogs'
// procedure turns control notifications into the model's operator input, the
// picture pop-up paints its bitmap resource, and the message-box timer keeps
// the model served. Each reaches its record through the window's user data.
#include "platform/frontend/win32/Win32Native.h"

namespace window {
namespace {

using Native = Win32FrontEnd::Native;

// A real control's command, turned into the model's own operator action.
void ControlCommand(Native& native, Dialog& dialog, int id, int code, HWND real) {
  Control* c = dialog.GetDlgItem(id);
  if (!c) return;
  switch (c->Kind()) {
    case ControlKind::kButton:
      if (code == BN_CLICKED) static_cast<Button*>(c)->Click();
      return;
    case ControlKind::kEdit: {
      auto* edit = static_cast<Edit*>(c);
      if (code == EN_CHANGE && !edit->IsReadOnly()) {
        edit->SetWindowText(RealText(real));
        edit->MoveCaret(edit->GetTextLength());
        native.controls[id].text = edit->GetWindowText();
      }
      return;
    }
    case ControlKind::kComboBox: {
      // A closing list may have taken back the item browsed to (Escape)
      // without a change notice: its close is read as well.
      if (code != CBN_SELCHANGE && code != CBN_CLOSEUP) return;
      auto* combo = static_cast<ComboBox*>(c);
      const auto sel = static_cast<int>(SendMessageA(real, CB_GETCURSEL, 0, 0));
      native.controls[id].current = sel;
      if (code == CBN_SELCHANGE || sel != combo->GetCurSel()) combo->SelectItem(sel);
      return;
    }
    default:
      return;
  }
}

void ListNotify(Dialog& dialog, const NMHDR& hdr) {
  auto* list = dialog.GetDlgItem<ListView>(static_cast<int>(hdr.idFrom));
  if (!list) return;
  if (hdr.code == LVN_ITEMCHANGED) {
    const auto& nm = reinterpret_cast<const NMLISTVIEW&>(hdr);
    if (!(nm.uChanged & LVIF_STATE) || !((nm.uOldState ^ nm.uNewState) & LVIS_SELECTED)) return;
    const auto real =
        static_cast<int>(SendMessageA(hdr.hwndFrom, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
    if (real != list->GetNextSelected()) list->SelectRow(real);
  } else if (hdr.code == NM_DBLCLK) {
    list->DoubleClickRow(reinterpret_cast<const NMITEMACTIVATE&>(hdr).iItem);
  }
}

}  // namespace

INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA, lParam);
    return FALSE;  // the focus follows the model's
  }
  Native* native = NativeOfHwnd(hwnd);
  if (!native || !native->window) return FALSE;
  auto& dialog = static_cast<Dialog&>(*native->window);
  switch (message) {
    case WM_COMMAND:
      if (native->mirroring) return TRUE;
      if (lParam != 0) {
        // A click moved the real focus to the button before the model acts
        // on it: the model learns that first, so a focus it places in its
        // handler (back to a field that needs fixing) is a move the real
        // dialog follows.
        if (HIWORD(wParam) == BN_CLICKED) {
          HWND focus = GetFocus();
          if (focus && IsChild(hwnd, focus) && dialog.SetFocus(GetDlgCtrlID(focus))) {
            native->focusShown = dialog.GetFocusId();
          }
        }
        ControlCommand(*native, dialog, LOWORD(wParam), HIWORD(wParam), reinterpret_cast<HWND>(lParam));
      } else {
        dialog.SendMessage(Message::Command(LOWORD(wParam)));
      }
      return TRUE;
    case WM_NOTIFY:
      if (!native->mirroring) ListNotify(dialog, *reinterpret_cast<const NMHDR*>(lParam));
      SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, 0);
      return TRUE;
    case WM_CLOSE:
      dialog.SendMessage(Message::Close());
      return TRUE;
    case WM_GETMINMAXINFO:
      if (native->grow.minWidth > 0) {
        // Smaller than its template, the window would hide its lists.
        auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
        info->ptMinTrackSize.x = native->grow.minWidth;
        info->ptMinTrackSize.y = native->grow.minHeight;
      }
      return TRUE;
    case WM_SIZE:
      if (wParam != SIZE_MINIMIZED) ApplyGrowLayout(*native, LOWORD(lParam), HIWORD(lParam));
      return TRUE;
    case WM_SETCURSOR:
      if (NativeAccess::System(*native->frontEnd).WaitCursorCount() > 0) {
        SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(32514)));  // IDC_WAIT
        SetWindowLongPtrA(hwnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

LRESULT CALLBACK PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    SetWindowLongPtrA(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams));
  } else if (message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Native* native = NativeOfHwnd(hwnd);
    if (HBITMAP bitmap = native ? native->picture.get() : nullptr) {
      BITMAP info{};
      GetObjectA(bitmap, sizeof info, &info);
      HDC memory = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(memory, bitmap);
      BitBlt(dc, 0, 0, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteDC(memory);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, message, wParam, lParam);
}

void CALLBACK ServeTimerProc(HWND hwnd, UINT, UINT_PTR, DWORD) {
  if (Native* native = NativeOfHwnd(hwnd)) NativeAccess::Serve(*native->frontEnd);
}

}  // namespace window
