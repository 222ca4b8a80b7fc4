// An ordered set of icons, e.g. the state images of list views. Owned by
// whoever created it; list views only point to it.
#pragma once

#include <vector>

#include "platform/window/Image.h"

namespace window {

class ImageList {
 public:
  ImageList() = default;
  // Size of the icons and the room reserved (grown as needed).
  ImageList(int width, int height, int initial = 0) : width_(width), height_(height) {
    icons_.reserve(initial > 0 ? static_cast<size_t>(initial) : 0);
  }

  // Appends an icon; returns its 0-based index.
  int Add(Icon icon) {
    icons_.push_back(std::move(icon));
    return static_cast<int>(icons_.size()) - 1;
  }
  int GetImageCount() const { return static_cast<int>(icons_.size()); }
  // The icon at `index`, or null when out of range.
  const Icon* Get(int index) const {
    return index >= 0 && index < GetImageCount() ? &icons_[static_cast<size_t>(index)] : nullptr;
  }
  // State image n (1-based; 0 = none) is icon n - 1.
  const Icon* StateImage(int n) const { return Get(n - 1); }
  int Width() const { return width_; }
  int Height() const { return height_; }

 private:
  int width_ = 16, height_ = 16;
  std::vector<Icon> icons_;
};

}  // namespace window
