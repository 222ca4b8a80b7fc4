// Pictures the window system shows: icons (with a transparency mask) and
// bitmaps. Plain values; res/ holds the instances.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace window {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// 24-bit picture, rows top to bottom, `pixels.size() == width * height`.
struct Bitmap {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;
  Rgb At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// An icon: a bitmap plus a mask, `opaque[i]` true where pixel i is drawn.
struct Icon {
  Bitmap image;
  std::vector<bool> opaque;
  bool IsOpaque(int x, int y) const { return opaque[static_cast<size_t>(y) * image.width + x]; }
};

}  // namespace window
