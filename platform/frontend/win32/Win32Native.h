// Inside the Win32 front end: the record kept per real window, shared by the
// message handling (Win32FrontEnd.cpp) and the mirroring (Win32Mirror.cpp).
// Window thread only. It includes the model headers the front end uses
// before <windows.h> (see Win32Api.h), so sources include it last.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/frontend/win32/GrowLayout.h"
#include "platform/frontend/win32/Win32FrontEnd.h"
#include "platform/window/BitmapWindow.h"
#include "platform/window/Button.h"
#include "platform/window/ComboBox.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ImageList.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"

#include "platform/frontend/win32/Win32Api.h"  // after the model

namespace window {

class Dialog;
class ImageList;

// What was last written into one real control, so a Draw writes only the
// differences (and the operator's scrolling and typing are left alone).
struct ControlMirror {
  uint64_t drawnChanges = UINT64_MAX;
  bool enabled = true;
  bool visible = true;
  std::string text;
  int limit = -1;  // edits: the typing limit written, -1 none yet
  // list views
  std::vector<ListColumn> columns;
  struct Row {
    std::vector<std::string> cells;
    int stateImage = 0;
    bool selected = false;
  };
  std::vector<Row> rows;
  const ImageList* images = nullptr;
  // The real list's outer width at the template's size and now (0 until
  // the dialog is sized): its columns show as GrowColumns makes them.
  int templateWidth = 0, width = 0;
  // combo boxes
  std::vector<std::string> items;
  int current = -2;
};

// An icon loaded for one window: a window does not destroy the icons it is
// given, so each is destroyed with the record, after its window.
struct IconDeleter {
  void operator()(HICON icon) const { DestroyIcon(icon); }
};
using OwnedIcon = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// A picture loaded once for the window that paints it.
struct BitmapDeleter {
  void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using OwnedBitmap = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// No focus placed yet: the model's, whatever it is, is to be placed.
inline constexpr int kFocusNotPlaced = INT32_MIN;

struct Win32FrontEnd::Native {
  Win32FrontEnd* frontEnd = nullptr;
  Window* window = nullptr;      // null once the model window is going
  OwnedIcon bigIcon, smallIcon;  // the front end destroys hwnd before the record
  OwnedBitmap picture;           // pop-ups: what they paint
  HWND hwnd = nullptr;
  bool shown = false;
  bool enabled = true;
  bool active = false;               // took input at the last draw
  int focusShown = kFocusNotPlaced;  // the model's focus last placed in the real dialog
  // True while the front end itself writes into the real controls: the
  // notifications that causes are not the operator's.
  bool mirroring = false;
  std::string title;
  std::map<int, ControlMirror> controls;
  // Sizable dialogs: the template's placement, which each size starts from.
  struct Grow {
    int minWidth = 0, minHeight = 0;  // the window at the template's size
    ScreenBox client;
    std::vector<HWND> controls;  // the real children, in their order
    std::vector<GrowItem> items;
  } grow;
};

// Reaches the front end's internals from the window procedures.
struct NativeAccess {
  static WindowSystem& System(Win32FrontEnd& fe) { return fe.system_; }
  static const Win32Config& Config(Win32FrontEnd& fe) { return fe.config_; }
  static void Serve(Win32FrontEnd& fe) { fe.ServeDuringBox(); }
};

// The record of a real window (its user data), or null.
inline Win32FrontEnd::Native* NativeOfHwnd(HWND hwnd) {
  return reinterpret_cast<Win32FrontEnd::Native*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
}

// A real window's text.
inline std::string RealText(HWND hwnd) {
  const int n = GetWindowTextLengthA(hwnd);
  std::string text(static_cast<size_t>(n > 0 ? n : 0) + 1, '\0');
  const int got = GetWindowTextA(hwnd, text.data(), static_cast<int>(text.size()));
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

inline HINSTANCE InstanceOf(const Win32Config& config) {
  return config.instance ? config.instance : GetModuleHandleA(nullptr);
}

// The window class of picture pop-ups (the splash), painted by PictureProc.
inline constexpr const char* kPictureClass = "KormServPicture";

// Window procedures (Win32Procs.cpp). The dialogs' and the picture's find
// their record in the user data; ServeTimerProc serves the model while a
// message box runs its own loop.
INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK PictureProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void CALLBACK ServeTimerProc(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

// Sizable dialogs (Win32Grow.cpp): takes the template's placement of the
// real controls, and places them for a new client size from it.
void CaptureGrowLayout(Win32FrontEnd::Native& native);
void ApplyGrowLayout(Win32FrontEnd::Native& native, int width, int height);

// Writes the model dialog's controls into the real ones (Win32Mirror.cpp).
void MirrorControls(Win32FrontEnd::Native& native, Dialog& dialog);

}  // namespace window
