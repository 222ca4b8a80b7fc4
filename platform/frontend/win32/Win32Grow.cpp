// A sizable dialog's controls following its size (see GrowLayout.h): the
// template's placement is taken once the real dialog exists, and each new
// client size places every control anew from it. A list's columns follow
// its width; the mirror (Win32Mirror.cpp) writes later columns the same way.
#include <algorithm>

#include "platform/frontend/win32/GrowLayout.h"
#include "platform/frontend/win32/Win32Native.h"

namespace window {
namespace {

GrowKind KindOf(HWND control) {
  char cls[32] = {};
  GetClassNameA(control, cls, sizeof cls);
  const auto style = static_cast<DWORD>(GetWindowLongA(control, GWL_STYLE));
  if (lstrcmpiA(cls, WC_LISTVIEWA) == 0) return GrowKind::kStretch;
  if (lstrcmpiA(cls, "Edit") == 0 && (style & ES_MULTILINE)) return GrowKind::kStretch;
  if (lstrcmpiA(cls, "Button") == 0 && (style & BS_TYPEMASK) == BS_GROUPBOX) return GrowKind::kFrame;
  return GrowKind::kFixed;
}

// The column widths the model gave a list, as last written into it.
std::vector<int> Widths(const ControlMirror& m) {
  std::vector<int> widths;
  for (const ListColumn& c : m.columns) widths.push_back(c.width);
  return widths;
}

}  // namespace

void CaptureGrowLayout(Win32FrontEnd::Native& native) {
  if (!(GetWindowLongA(native.hwnd, GWL_STYLE) & WS_THICKFRAME)) return;  // its size is fixed
  RECT window{}, client{};
  GetWindowRect(native.hwnd, &window);
  GetClientRect(native.hwnd, &client);
  native.grow.minWidth = window.right - window.left;
  native.grow.minHeight = window.bottom - window.top;
  native.grow.client = ScreenBox{0, 0, client.right, client.bottom};
  for (HWND c = GetWindow(native.hwnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    RECT r{};
    GetWindowRect(c, &r);
    MapWindowPoints(nullptr, native.hwnd, reinterpret_cast<POINT*>(&r), 2);
    native.grow.controls.push_back(c);
    native.grow.items.push_back(GrowItem{ScreenBox{r.left, r.top, r.right, r.bottom}, KindOf(c)});
  }
}

void ApplyGrowLayout(Win32FrontEnd::Native& native, int width, int height) {
  auto& g = native.grow;
  if (g.controls.empty()) return;
  const std::vector<ScreenBox> boxes =
      GrowLayout(g.items, g.client, width - g.client.Width(), height - g.client.Height());
  HDWP batch = BeginDeferWindowPos(static_cast<int>(boxes.size()));
  for (size_t i = 0; i < boxes.size() && batch; ++i) {
    const ScreenBox& b = boxes[i];
    batch = DeferWindowPos(batch, g.controls[i], nullptr, b.left, b.top, b.Width(), b.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
  }
  if (batch) EndDeferWindowPos(batch);
  for (size_t i = 0; i < boxes.size(); ++i) {
    HWND header = g.items[i].kind == GrowKind::kStretch
                      ? reinterpret_cast<HWND>(SendMessageA(g.controls[i], LVM_GETHEADER, 0, 0))
                      : nullptr;
    if (!header) continue;
    ControlMirror& m = native.controls[GetDlgCtrlID(g.controls[i])];
    const std::vector<int> before = GrowColumns(Widths(m), m.templateWidth, m.width);
    m.templateWidth = g.items[i].box.Width();
    m.width = boxes[i].Width();
    // A list of one column (the levels) fills its new width with it.
    if (SendMessageA(header, HDM_GETITEMCOUNT, 0, 0) == 1) {
      SendMessageA(g.controls[i], LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
      continue;
    }
    // Others give the room to their first column (the names). A column
    // moves by what the list gained or lost from the width it has now, so
    // a width the operator dragged a column to is kept, and the other
    // columns are not written at all.
    const std::vector<int> after = GrowColumns(Widths(m), m.templateWidth, m.width);
    for (size_t c = 0; c < after.size(); ++c) {
      if (after[c] == before[c]) continue;
      const int now = static_cast<int>(SendMessageA(g.controls[i], LVM_GETCOLUMNWIDTH, c, 0));
      SendMessageA(g.controls[i], LVM_SETCOLUMNWIDTH, c, std::max(0, now + after[c] - before[c]));
    }
  }
  // Frames and labels leave their old places behind otherwise.
  RedrawWindow(native.hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace window
