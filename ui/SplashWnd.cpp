/*
 * Keeps the single splash pop-up in file-static state: ShowSplash builds one heap window and
 * records it, and its timer or a key or mouse press closes it through CloseSplash; the destructor
 * clears the pointer, so a later ShowSplash can run again.
 */
#include "ui/SplashWnd.h"

#include "res/ControlIds.h"
#include "res/Resources.h"
#include "platform/window/WindowSystem.h"

namespace ui {
namespace {

constexpr int kSplashTimerId = 1;
constexpr int kSplashMs = 750;

bool splashAllowed = false;
CSplashWnd* theSplash = nullptr;

}  // namespace

void CSplashWnd::AllowSplash(bool allow) { splashAllowed = allow; }

CSplashWnd* CSplashWnd::Current() { return theSplash; }

void CSplashWnd::ShowSplash(window::Window& owner) {
  if (!splashAllowed || theSplash != nullptr) return;
  const window::Bitmap* bitmap = res::LoadBitmap(res::kIdbSplash);
  if (bitmap == nullptr) return;
  auto* splash = new CSplashWnd(owner.System());
  // Set before Create so that, if Create fails, the delete's destructor finds this pointer and
  // clears it.
  theSplash = splash;
  splash->SetOwner(&owner);
  splash->SetBitmap(*bitmap);
  if (!splash->Create()) {
    delete splash;
    return;
  }
  // From here on the window owns itself and goes with its Destroy.
  splash->SetAutoDelete(true);
  splash->ShowWindow(true);
}

void CSplashWnd::CloseSplash() {
  if (theSplash == nullptr) return;
  // Read first: Destroy deletes the splash and nulls theSplash.
  window::Window* owner = theSplash->Owner();
  theSplash->Destroy();
  if (owner != nullptr) owner->Invalidate();
}

bool CSplashWnd::FilterSplashInput(const window::Message& msg) {
  if (theSplash == nullptr) return false;
  // Moves and releases pass through untouched.
  if (msg.type != window::MessageType::kKeyDown && msg.type != window::MessageType::kMouseDown) return false;
  CloseSplash();
  return true;
}

CSplashWnd::~CSplashWnd() {
  if (theSplash == this) theSplash = nullptr;
}

bool CSplashWnd::OnCreate() {
  SetTimer(kSplashTimerId, kSplashMs);
  return true;
}

void CSplashWnd::OnTimer(int) { CloseSplash(); }

}  // namespace ui
