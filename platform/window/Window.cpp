/*
 * Implements the window base class's lifecycle and message dispatch. Create takes a handle from
 * the WindowSystem before running OnCreate. Destroy undoes this in order: hide, tell the front
 * end, OnDestroy, unregister (which drops the window's timers and queued messages), then delete
 * itself if auto-delete is set. PostMessage routes through the system queue by handle; SendMessage
 * calls HandleMessage directly, which maps each message type to its virtual handler and leaves
 * input types to PreTranslateMessage.
 */
#include "platform/window/Window.h"

#include "platform/window/WindowSystem.h"

namespace window {

Window::Window(WindowSystem& system, WindowKind kind) : system_(system), kind_(kind) {}

Window::~Window() {
  // No virtual calls from here: the derived parts are gone already.
  if (IsCreated()) {
    // The front end is told while the handle is still valid, before unregistering clears it.
    if (FrontEnd* fe = system_.GetFrontEnd()) fe->OnWindowDestroyed(*this);
    system_.Unregister(*this);
    handle_.store(0);
  }
}

bool Window::Create() {
  if (IsCreated()) return true;
  // The handle is stored before OnCreate runs, so timers set inside OnCreate are accepted;
  // SetTimer ignores a window without a handle.
  handle_.store(system_.Register(*this));
  if (!OnCreate()) {
    // Unregistering also discards any timers or posted messages that OnCreate set up.
    system_.Unregister(*this);
    handle_.store(0);
    return false;
  }
  if (FrontEnd* fe = system_.GetFrontEnd()) fe->OnWindowCreated(*this);
  return true;
}

void Window::Destroy() {
  if (IsCreated()) {
    // Hiding first delivers OnShowWindow(false) while the window is still registered.
    ShowWindow(false);
    if (FrontEnd* fe = system_.GetFrontEnd()) fe->OnWindowDestroyed(*this);
    OnDestroy();
    system_.Unregister(*this);
    handle_.store(0);
  }
  // Runs whether or not the window was ever created.
  if (autoDelete_) delete this;
}

void Window::ShowWindow(bool show) {
  // An unchanged state sends no message and asks for no redraw.
  if (visible_ == show) return;
  visible_ = show;
  Invalidate();
  Message msg;
  msg.type = MessageType::kShowWindow;
  msg.code = show ? 1 : 0;
  SendMessage(std::move(msg));
}

void Window::SetWindowText(std::string_view title) {
  if (title_ == title) return;
  title_ = title;
  Invalidate();
}

void Window::SetSizePixels(int width, int height) {
  width_ = width;
  height_ = height;
  Invalidate();
}

void Window::SetTimer(int id, int periodMs) { system_.SetTimer(*this, id, periodMs); }

bool Window::KillTimer(int id) { return system_.KillTimer(*this, id); }

void Window::PostMessage(Message msg) const {
  const WindowHandle h = Handle();
  // The handle is read atomically, so any thread may post; a window without a handle drops the
  // message.
  if (h != 0) system_.PostMessage(h, std::move(msg));
}

void Window::SendMessage(Message msg) {
  // The target is filled in so handlers see the same message shape a posted message would have.
  msg.target = Handle();
  HandleMessage(msg);
}

void Window::Invalidate() { system_.Invalidate(); }

void Window::HandleMessage(const Message& msg) {
  switch (msg.type) {
    case MessageType::kCommand:
      OnCommand(msg.id);
      break;
    case MessageType::kNotify:
      OnNotify(msg.id, static_cast<NotifyCode>(msg.code));
      break;
    case MessageType::kTimer:
      OnTimer(msg.id);
      break;
    case MessageType::kShowWindow:
      OnShowWindow(msg.code != 0);
      break;
    case MessageType::kClose:
      OnClose();
      break;
    case MessageType::kUser:
      OnUser(msg.id, msg.param);
      break;
    case MessageType::kCall:
      if (msg.call) msg.call();
      break;
    case MessageType::kQuit:
      // A quit delivered to one window becomes a quit request for the whole system.
      system_.PostQuitMessage(msg.code);
      break;
    case MessageType::kKeyDown:
    case MessageType::kMouseDown:
    case MessageType::kMouseDoubleClick:
      break;  // input goes through DispatchInput
  }
}

bool Window::PreTranslateMessage(const Message&) { return false; }

}  // namespace window
