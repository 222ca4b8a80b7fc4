// A borderless pop-up that shows one bitmap at its own size; front ends draw
// it centred over the screen (or over its owner). Window thread only.
#pragma once

#include "platform/window/Image.h"
#include "platform/window/Window.h"

namespace window {

class BitmapWindow : public Window {
 public:
  explicit BitmapWindow(WindowSystem& system) : Window(system, WindowKind::kPopup) {}

  // Takes the picture and sizes the window to it.
  void SetBitmap(Bitmap bitmap) {
    SetSizePixels(bitmap.width, bitmap.height);
    bitmap_ = std::move(bitmap);
    Invalidate();
  }
  const Bitmap& GetBitmap() const { return bitmap_; }

 private:
  Bitmap bitmap_;
};

}  // namespace window
