// The application icon's artwork, drawn in code: a 48 x 48 creature eye
// (amber iris, slit pupil) on a dark round badge, transparent outside the
// badge. Deterministic; res::LoadIcon caches the result.
#pragma once

#include "platform/window/Image.h"

namespace res {

window::Icon DrawAppIcon();

}  // namespace res
