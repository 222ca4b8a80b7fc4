// The console input line's command history in the Win32 front end: Up and
// Down in the line bring back earlier commands, as in the terminal.
#include "platform/frontend/win32/Win32Native.h"

namespace window {

Edit* Win32FrontEnd::ConsoleInputOf(Window* window) const {
  if (!window || window->Kind() != WindowKind::kDialog || config_.consoleInputId == 0) return nullptr;
  return static_cast<Dialog*>(window)->GetDlgItem<Edit>(config_.consoleInputId);
}

bool Win32FrontEnd::RecallCommand(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || (msg.wParam != VK_UP && msg.wParam != VK_DOWN)) return false;
  if (GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0) return false;
  Window* target = system_.InputTarget();
  Edit* line = ConsoleInputOf(target);
  HWND real = target ? NativeOf(*target) : nullptr;
  if (!line || !real || msg.hwnd != GetDlgItem(real, line->Id())) return false;
  // The real line holds what the operator typed; the model has it too (each
  // change reaches it), but the real one is the one in front of them.
  const auto recalled = msg.wParam == VK_UP ? history_.Older(RealText(msg.hwnd)) : history_.Newer();
  if (recalled) {
    line->SetWindowText(*recalled);
    line->MoveCaret(line->GetTextLength());
    Draw(system_);
  }
  return true;
}

}  // namespace window
