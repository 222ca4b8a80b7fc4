// The splash picture's artwork, drawn in code: a dark alien landscape under a
// gradient sky with a ringed-light planet and a moon, the title in large
// high-contrast letters and a subtitle. 640 x 480, deterministic, built once
// at start-up by res::LoadBitmap.
#pragma once

#include <string_view>

#include "platform/window/Image.h"
#include "res/StringTable.h"

namespace res {

inline constexpr int kSplashWidth = 640;
inline constexpr int kSplashHeight = 480;
inline constexpr std::string_view kSplashTitle = kAppName;
inline constexpr std::string_view kSplashSubtitle = "Kormoth 2 Dedicated Server";

window::Bitmap DrawSplash();

}  // namespace res
