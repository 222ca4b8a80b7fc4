// The Win32 front end: every model window is shown as a real one. A model
// dialog becomes the dialog resource of the same number (CreateDialogParam)
// with its real controls; each Draw writes what changed in the model into
// them (texts, enabled and shown states, list columns, rows, state images
// and selection, combo box items); what the operator does to a real control
// comes back as the model's own input (a button's Click, a list's SelectRow,
// a combo box's SelectItem, the input line's text). Keys and mouse presses
// are offered to WindowSystem::DispatchInput before the dialog manager sees
// them, so Escape, Enter and the splash's filter run in the model. Message
// boxes are MessageBoxA; while one is up, a window timer keeps serving the
// model's posted messages and timers, as a modal loop does. The splash is a
// borderless pop-up painted from the bitmap resource.
//
// The model is the only state the window's code relies on: the front end
// keeps nothing but the real windows and what it last wrote into them.
// Window thread only, Wake excepted. Real windows live from the model's
// OnWindowCreated to its OnWindowDestroyed (or this object's end).
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <optional>

#include "platform/os/WakePipe.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/InputHistory.h"
#include "platform/window/Message.h"

struct HWND__;
struct HINSTANCE__;
struct tagMSG;

namespace window {

class Dialog;
class Edit;

// The ids name the program's resources; 0 names none.
struct Win32Config {
  HINSTANCE__* instance = nullptr;  // module with the resources; null: the executable
  int appIconId = 0;                // large and small icon of every dialog
  int splashBitmapId = 0;           // what a picture pop-up shows
  int consoleInputId = 0;           // the input line with the command history
  size_t historySize = 100;         // commands it recalls
};

class Win32FrontEnd : public FrontEnd {
 public:
  Win32FrontEnd(WindowSystem& system, Win32Config config);
  ~Win32FrontEnd() override;
  Win32FrontEnd(const Win32FrontEnd&) = delete;
  Win32FrontEnd& operator=(const Win32FrontEnd&) = delete;

  void Wait(int timeoutMs) override;
  void Wake() override;
  void Draw(WindowSystem& system) override;
  std::optional<int> AnswerMessageBox(const MessageBoxModel& box) override;
  void OnWaitCursorChanged(int count) override;
  void OnWindowCreated(Window& window) override;
  void OnWindowDestroyed(Window& window) override;

  // The real window of a model window, or null.
  HWND__* NativeOf(const Window& window) const;
  const InputHistory& History() const { return history_; }

  struct Native;  // one real window and what was last written into it

 private:
  friend struct NativeAccess;

  void PumpMessages();
  bool OfferInput(const ::tagMSG& msg);
  // The console input line (Win32InputLine.cpp): Up and Down recall earlier
  // commands; a line that Enter sent is kept.
  bool RecallCommand(const ::tagMSG& msg);
  Edit* ConsoleInputOf(Window* window) const;
  void ServeDuringBox();
  Native* NativeFor(HWND__* root) const;
  HWND__* OwnerFor(const Window& window) const;
  // Centres a new real window over its owner, or on the work area.
  static void CentreOver(HWND__* hwnd, HWND__* owner);
  void Mirror(Native& native, bool takesInput);
  void MirrorFocus(Native& native, Dialog& dialog, bool takesInput);
  // Enables the dialog that takes input and disables those below it;
  // `going`, when not null, is left out as if already gone.
  void EnableForModality(const Window* going);

  WindowSystem& system_;
  Win32Config config_;
  platform::WakePipe wake_;
  std::map<WindowHandle, std::unique_ptr<Native>> natives_;
  int boxDepth_ = 0;     // message boxes up, nested
  int servedDepth_ = 0;  // the box depth of the serving pass running, 0 none
  uint64_t drawn_ = 0;
  InputHistory history_;
};

}  // namespace window
