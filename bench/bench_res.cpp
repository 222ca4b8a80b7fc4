// Cost of drawing the built-in pictures. The splash is drawn on the window
// thread at start-up, before the window shows, so it has to stay well under
// 50 ms; the icons are drawn once when the lists are set up.
#include <chrono>
#include <cstdio>

#include "res/AppIcon.h"
#include "res/SplashArt.h"

namespace {

template <typename F>
double MillisecondsPerCall(int rounds, F&& draw) {
  const auto start = std::chrono::steady_clock::now();
  size_t sink = 0;
  for (int i = 0; i < rounds; ++i) sink += draw();
  const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
  if (sink == 0) std::puts("(nothing drawn)");
  return spent.count() / rounds;
}

}  // namespace

int main() {
  constexpr double kSplashBudgetMs = 50.0;
  const double splash = MillisecondsPerCall(20, [] { return res::DrawSplash().pixels.size(); });
  const double icon = MillisecondsPerCall(200, [] { return res::DrawAppIcon().image.pixels.size(); });
  std::printf("splash 640x480: %.2f ms per draw (budget %.0f ms, %.1f%% of it)\n", splash, kSplashBudgetMs,
              100.0 * splash / kSplashBudgetMs);
  std::printf("application icon 48x48: %.3f ms per draw\n", icon);
  return 0;
}
