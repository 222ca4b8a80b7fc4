// Modal boxes drawn over the console window: message boxes (caption, the
// text wrapped, the buttons in a row with the focused one highlighted) and
// the frame of a small dialog such as the configuration chooser. The
// placement is pure and shared with the click handling.
//
// Window thread only for drawing; the layout functions are pure.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/frontend/terminal/CellLayout.h"
#include "platform/frontend/terminal/Painter.h"
#include "platform/window/MessageBox.h"

namespace terminal {

// `text` made printable and broken into lines of at most `width` cells, at
// blanks where possible; line breaks in the text are kept.
std::vector<std::string> WrapText(std::string_view text, int width);

struct MessageBoxView {
  CellRect frame;
  std::vector<std::string> lines;
  std::vector<CellRect> buttons;  // one per model button
};
MessageBoxView LayoutMessageBox(const window::MessageBoxModel& box, int cols, int rows);
void DrawMessageBox(Painter& painter, const window::MessageBoxModel& box, const MessageBoxView& view);

// A box of `cols` x `rows` client cells centred on the screen, clamped to
// it: the frame and, inside it, the client area.
struct BoxPlacement {
  CellRect frame;
  CellRect client;
};
BoxPlacement CentreBox(int clientCols, int clientRows, int screenCols, int screenRows);
void DrawBoxFrame(Painter& painter, const BoxPlacement& box, std::string_view caption);

}  // namespace terminal
