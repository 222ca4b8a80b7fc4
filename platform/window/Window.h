// Base of every top-level window: dialogs, message boxes, pop-ups.
//
// A window belongs to one WindowSystem and is used on its window thread only
// (PostMessage excepted). Create() gives it a handle and puts it on top of
// the z-order; Destroy() takes it out, kills its timers and drops its queued
// messages. A window made with SetAutoDelete(true) lives on the heap and
// deletes itself at the end of Destroy(), so nothing may touch it after
// that call (the loop never does).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/Message.h"

namespace window {

class WindowSystem;

enum class WindowKind { kDialog, kMessageBox, kPopup };

class Window {
 public:
  Window(WindowSystem& system, WindowKind kind);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowSystem& System() const { return system_; }
  WindowKind Kind() const { return kind_; }
  // 0 before Create and after Destroy. Any thread may read it.
  WindowHandle Handle() const { return handle_.load(); }
  bool IsCreated() const { return Handle() != 0; }

  // Registers the window and runs OnCreate; when OnCreate fails the window
  // is destroyed again and Create returns false.
  bool Create();
  // Hides, unregisters (front end told first), runs OnDestroy; deletes the
  // object afterwards when auto-delete is set. Harmless when not created.
  virtual void Destroy();
  void SetAutoDelete(bool autoDelete) { autoDelete_ = autoDelete; }

  // Showing or hiding sends ShowWindow (OnShowWindow) when the state changes.
  void ShowWindow(bool show);
  bool IsVisible() const { return visible_; }

  Window* Owner() const { return owner_; }
  void SetOwner(Window* owner) { owner_ = owner; }

  const std::string& GetWindowText() const { return title_; }
  void SetWindowText(std::string_view title);

  // Size in pixels (dialogs take it from their template).
  int WidthPixels() const { return width_; }
  int HeightPixels() const { return height_; }
  void SetSizePixels(int width, int height);

  void SetTimer(int id, int periodMs);
  bool KillTimer(int id);

  // Any thread: queues the message for this window (dropped if the window
  // is gone by then).
  void PostMessage(Message msg) const;
  // Window thread: handles the message now.
  void SendMessage(Message msg);

  // Asks for a redraw by the front end.
  void Invalidate();

  // Dispatch of one message to the On... handlers below.
  virtual void HandleMessage(const Message& msg);

  // Offered operator input before anything else; true = consumed.
  virtual bool PreTranslateMessage(const Message& msg);

 protected:
  virtual bool OnCreate() { return true; }
  virtual void OnDestroy() {}
  virtual void OnShowWindow(bool /*show*/) {}
  virtual void OnTimer(int /*id*/) {}
  virtual void OnCommand(int /*id*/) {}
  virtual void OnNotify(int /*controlId*/, NotifyCode /*code*/) {}
  virtual void OnClose() { Destroy(); }
  virtual void OnUser(int /*id*/, int64_t /*param*/) {}

 private:
  friend class WindowSystem;

  WindowSystem& system_;
  WindowKind kind_;
  std::atomic<WindowHandle> handle_{0};
  bool visible_ = false;
  bool autoDelete_ = false;
  Window* owner_ = nullptr;
  std::string title_;
  int width_ = 0, height_ = 0;
};

}  // namespace window
