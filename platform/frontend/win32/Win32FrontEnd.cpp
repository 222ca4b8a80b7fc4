// The front end's loop, drawing, message boxes and the life of its real
// windows; see Win32FrontEnd.h.
#include "platform/frontend/win32/Win32FrontEnd.h"

#include "platform/frontend/win32/Win32Keys.h"
#include "platform/frontend/win32/Win32Native.h"

namespace window {
namespace {

// The model's message box flags and answers are Windows' own numbers.
static_assert(kMbYesNo == MB_YESNO && kMbIconError == MB_ICONERROR && kMbIconQuestion == MB_ICONQUESTION &&
              kMbDefButton2 == MB_DEFBUTTON2);
static_assert(IDOK == 1 && IDYES == 6 && IDNO == 7);

constexpr UINT_PTR kServeTimerId = 0x4B53;  // serves the model while a message box is up
constexpr UINT kServePeriodMs = 50;

}  // namespace

Win32FrontEnd::Win32FrontEnd(WindowSystem& system, Win32Config config)
    : system_(system), config_(config), history_(config.historySize) {
  INITCOMMONCONTROLSEX icc{sizeof(INITCOMMONCONTROLSEX), ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  WNDCLASSA wc{};
  wc.lpfnWndProc = PictureProc;
  wc.hInstance = InstanceOf(config_);
  wc.hCursor = LoadCursorA(nullptr, MAKEINTRESOURCEA(32512));  // IDC_ARROW
  wc.lpszClassName = kPictureClass;
  RegisterClassA(&wc);  // already registered by an earlier front end: fine
}

Win32FrontEnd::~Win32FrontEnd() {
  for (auto& [handle, native] : natives_) {
    native->window = nullptr;
    if (native->hwnd) DestroyWindow(native->hwnd);
  }
}

void Win32FrontEnd::Wake() { wake_.Wake(); }

void Win32FrontEnd::Wait(int timeoutMs) {
  HANDLE event = wake_.Event();
  const DWORD ms = timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs);
  MsgWaitForMultipleObjectsEx(event ? 1 : 0, event ? &event : nullptr, ms, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
  wake_.Drain();
  PumpMessages();
}

void Win32FrontEnd::PumpMessages() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) continue;  // the model has its own quit
    if (OfferInput(msg)) continue;
    HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    Native* native = root ? NativeFor(root) : nullptr;
    if (native && native->window && native->window->Kind() == WindowKind::kDialog &&
        (MoveFocusByArrow(root, msg) || IsDialogMessageA(root, &msg))) {
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

bool Win32FrontEnd::OfferInput(const MSG& msg) {
  Message input;
  switch (msg.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (ControlKeepsKey(msg)) return false;  // the dialog manager hands it on
      input = Message::KeyDown(ModelKeyOf(msg.wParam), HeldModifiers());
      break;
    case WM_LBUTTONDOWN:
      input = Message::MouseDown(kMouseLeft, 0, 0);
      break;
    case WM_RBUTTONDOWN:
      input = Message::MouseDown(kMouseRight, 0, 0);
      break;
    case WM_MBUTTONDOWN:
      input = Message::MouseDown(kMouseMiddle, 0, 0);
      break;
    case WM_NCLBUTTONDOWN:
      input = Message::MouseDown(kMouseLeft, 0, 0, kMouseNonClient);
      break;
    case WM_NCRBUTTONDOWN:
      input = Message::MouseDown(kMouseRight, 0, 0, kMouseNonClient);
      break;
    case WM_NCMBUTTONDOWN:
      input = Message::MouseDown(kMouseMiddle, 0, 0, kMouseNonClient);
      break;
    default:
      return false;
  }
  if (input.type == MessageType::kMouseDown) {
    // Client presses in the window's own coordinates, others on the screen.
    input.x = static_cast<short>(LOWORD(msg.lParam));
    input.y = static_cast<short>(HIWORD(msg.lParam));
  }
  HWND root = msg.hwnd ? GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
  if (!root || !NativeFor(root)) return false;
  // Enter goes to the focused button in the model, so it learns the focus.
  if (Window* target = system_.InputTarget(); target && target->Kind() == WindowKind::kDialog) {
    auto it = natives_.find(target->Handle());
    HWND focus = GetFocus();
    if (it != natives_.end() && it->second->hwnd && focus && IsChild(it->second->hwnd, focus)) {
      auto* dialog = static_cast<Dialog*>(target);
      dialog->SetFocus(GetDlgCtrlID(focus));
      it->second->focusShown = dialog->GetFocusId();
    }
  }
  if (RecallCommand(msg)) return true;
  // A line Enter sends (the input line is emptied) is kept for recall.
  Window* sender = input.type == MessageType::kKeyDown && input.id == kKeyEnter && input.code == kModNone
                       ? system_.InputTarget()
                       : nullptr;
  Edit* line = ConsoleInputOf(sender);
  const WindowHandle senderHandle = sender ? sender->Handle() : 0;
  const std::string typed =
      line && static_cast<Dialog*>(sender)->GetFocusId() == line->Id() ? line->GetWindowText() : std::string();
  const bool consumed = system_.DispatchInput(input);
  // The dialog may be gone once the line was sent: it is looked up again.
  if (!typed.empty()) {
    if (Edit* after = ConsoleInputOf(system_.Find(senderHandle)); after && after->GetWindowText().empty()) {
      history_.Add(typed);
    }
  }
  if (consumed && drawn_ != system_.ChangeCount()) Draw(system_);
  return consumed;
}

void Win32FrontEnd::Draw(WindowSystem& system) {
  drawn_ = system.ChangeCount();
  Window* target = system.InputTarget();
  for (Window* w : system.ZOrder()) {
    auto it = natives_.find(w->Handle());
    if (it == natives_.end() || !it->second->hwnd) continue;
    Mirror(*it->second, w == target);
  }
  EnableForModality(nullptr);
}

void Win32FrontEnd::Mirror(Native& native, bool takesInput) {
  Window& w = *native.window;
  if (native.title != w.GetWindowText()) {
    native.title = w.GetWindowText();
    if (w.Kind() != WindowKind::kPopup) SetWindowTextA(native.hwnd, native.title.c_str());
  }
  if (w.Kind() == WindowKind::kDialog) MirrorControls(native, static_cast<Dialog&>(w));
  if (w.IsVisible() != native.shown) {
    native.shown = w.IsVisible();
    ShowWindow(native.hwnd, native.shown ? SW_SHOW : SW_HIDE);
  }
  if (w.Kind() == WindowKind::kDialog) MirrorFocus(native, static_cast<Dialog&>(w), takesInput && native.shown);
}

std::optional<int> Win32FrontEnd::AnswerMessageBox(const MessageBoxModel& box) {
  Window* owner = system_.ActiveModalWindow();
  if (!owner) owner = system_.InputTarget();
  HWND ownerHwnd = owner ? NativeOf(*owner) : nullptr;
  if (ownerHwnd && boxDepth_++ == 0) SetTimer(ownerHwnd, kServeTimerId, kServePeriodMs, ServeTimerProc);
  const int answer = MessageBoxA(ownerHwnd, box.text.c_str(), box.caption.c_str(),
                                 box.flags & (MB_YESNO | MB_ICONERROR | MB_ICONQUESTION | MB_DEFBUTTON2));
  if (ownerHwnd && --boxDepth_ == 0) KillTimer(ownerHwnd, kServeTimerId);
  return answer == IDYES || answer == IDNO || answer == IDOK ? answer : box.EscapeAnswer();
}

void Win32FrontEnd::ServeDuringBox() {
  // The box runs its own loop; the model's posted messages and timers go on
  // meanwhile. A pass is not entered again from a box's loop it is waiting
  // in, only from a box that something the pass served opened: that box is
  // a modal loop inside the pass, and the model runs on behind it as it does
  // behind its own nested loops.
  if (servedDepth_ >= boxDepth_) return;
  const int outer = servedDepth_;
  servedDepth_ = boxDepth_;
  system_.DispatchPending();
  if (drawn_ != system_.ChangeCount()) Draw(system_);
  servedDepth_ = outer;
}

void Win32FrontEnd::OnWaitCursorChanged(int count) {
  // Work that shows the wait cursor pumps no messages: show the state now.
  if (count > 0) {
    Draw(system_);
    for (auto& [handle, native] : natives_) {
      if (native->hwnd && native->shown) {
        RedrawWindow(native->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
      }
    }
  }
  SetCursor(LoadCursorA(nullptr, MAKEINTRESOURCEA(count > 0 ? 32514 : 32512)));  // IDC_WAIT : IDC_ARROW
}

HWND Win32FrontEnd::OwnerFor(const Window& window) const {
  if (window.Owner()) return NativeOf(*window.Owner());
  // A dialog without an owner in the model sits over the window below it.
  HWND below = nullptr;
  for (Window* w : system_.ZOrder()) {
    if (w == &window) break;
    if (w->Kind() == WindowKind::kDialog) {
      if (HWND h = NativeOf(*w)) below = h;
    }
  }
  return below;
}

void Win32FrontEnd::OnWindowCreated(Window& window) {
  auto native = std::make_unique<Native>();
  native->frontEnd = this;
  native->window = &window;
  HINSTANCE instance = InstanceOf(config_);
  if (auto* dialog = dynamic_cast<Dialog*>(&window)) {
    HWND owner = OwnerFor(window);
    native->hwnd = CreateDialogParamA(instance, MAKEINTRESOURCEA(dialog->Template().id), owner, DialogProc,
                                      reinterpret_cast<LPARAM>(native.get()));
    if (native->hwnd) {
      CentreOver(native->hwnd, owner);
      CaptureGrowLayout(*native);
      // The model sizes things (list columns, wrapping) from real pixels.
      RECT r;
      GetClientRect(native->hwnd, &r);
      window.SetSizePixels(r.right - r.left, r.bottom - r.top);
      for (const auto& c : dialog->Controls()) {
        HWND real = c->Id() == kNoId ? nullptr : GetDlgItem(native->hwnd, c->Id());
        if (real && GetWindowRect(real, &r)) c->SetSizePixels(r.right - r.left, r.bottom - r.top);
      }
      native->bigIcon.reset(
          reinterpret_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(config_.appIconId), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0)));
      native->smallIcon.reset(
          reinterpret_cast<HICON>(LoadImageA(instance, MAKEINTRESOURCEA(config_.appIconId), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0)));
      if (native->bigIcon) {
        SendMessageA(native->hwnd, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(native->bigIcon.get()));
      }
      if (native->smallIcon) {
        SendMessageA(native->hwnd, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(native->smallIcon.get()));
      }
    }
  } else if (auto* picture = dynamic_cast<BitmapWindow*>(&window)) {
    native->picture.reset(LoadBitmapA(instance, MAKEINTRESOURCEA(config_.splashBitmapId)));
    const int w = picture->WidthPixels(), h = picture->HeightPixels();
    native->hwnd = CreateWindowExA(0, kPictureClass, "", WS_POPUP, (GetSystemMetrics(SM_CXSCREEN) - w) / 2,
                                   (GetSystemMetrics(SM_CYSCREEN) - h) / 2, w, h, OwnerFor(window), nullptr, instance,
                                   native.get());
  }
  // Message boxes never get here as windows: AnswerMessageBox shows them.
  natives_[window.Handle()] = std::move(native);
}

void Win32FrontEnd::OnWindowDestroyed(Window& window) {
  auto it = natives_.find(window.Handle());
  if (it == natives_.end()) return;
  std::unique_ptr<Native> native = std::move(it->second);
  natives_.erase(it);
  native->window = nullptr;
  if (native->hwnd) {
    // The window below must be enabled before this one goes: Windows hands
    // the activation to its owner only when the owner can take it.
    EnableForModality(&window);
    // An owner that goes away must not leave its owned pop-ups behind either.
    DestroyWindow(native->hwnd);
  }
}

HWND Win32FrontEnd::NativeOf(const Window& window) const {
  auto it = natives_.find(window.Handle());
  return it == natives_.end() ? nullptr : it->second->hwnd;
}

Win32FrontEnd::Native* Win32FrontEnd::NativeFor(HWND root) const {
  for (const auto& [handle, native] : natives_) {
    if (native->hwnd == root) return native.get();
  }
  return nullptr;
}

}  // namespace window
