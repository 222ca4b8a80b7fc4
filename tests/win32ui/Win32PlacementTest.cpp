// Where new real windows go: the arithmetic, then the real dialogs.
#include <gtest/gtest.h>

#include "platform/frontend/win32/Win32Placement.h"

namespace win32ui_test {

namespace {

TEST(CentredOrigin, CentresOverTheOwnerAndStaysInsideTheWorkArea) {
  const window::ScreenBox area{0, 0, 1280, 1000};
  struct Case {
    const char* what;
    window::ScreenBox over;
    int width, height;
    int x, y;
  };
  for (const Case& c : {
           Case{"on the work area", area, 400, 200, 440, 400},
           Case{"over an owner", {100, 100, 900, 600}, 200, 100, 400, 300},
           Case{"owner at the left edge", {-300, 10, 100, 410}, 200, 100, 0, 160},
           Case{"owner past the bottom right", {1100, 900, 1500, 1200}, 300, 300, 980, 700},
           Case{"larger than the work area", area, 1400, 1100, 0, 0},
           Case{"odd room", {0, 0, 11, 11}, 4, 4, 3, 3},
       }) {
    SCOPED_TRACE(c.what);
    const window::ScreenPoint at = window::CentredOrigin(c.over, c.width, c.height, area);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
  }
  // A work area that does not start at 0 (a task bar on the left or top).
  const window::ScreenPoint at = window::CentredOrigin({0, 0, 100, 100}, 200, 200, {40, 30, 1280, 1000});
  EXPECT_EQ(at.x, 40);
  EXPECT_EQ(at.y, 30);
}

}  // namespace

}  // namespace win32ui_test
