/*
 * Lays out and draws modal boxes in terminal cells. WrapText splits text at its line breaks and
 * wraps each paragraph to a width counted in cells. LayoutMessageBox sizes a box from its wrapped
 * text, its caption and its button row. It then places the box with CentreBox and records each
 * button's cells for DrawMessageBox to paint, with the focused button highlighted. DrawBoxFrame
 * clears the frame area and draws the border with its caption.
 */
#include "platform/frontend/terminal/BoxPainter.h"

#include <algorithm>

#include "platform/window/Sanitize.h"

namespace terminal {
namespace {

// Takes as many cells as fit. If the paragraph goes on, it backs up to the last blank after the
// line's start; with no such blank, the word is cut at the width. Trailing blanks leave the line
// and leading blanks leave the next one. An empty paragraph still yields one empty line, so blank
// lines survive. For example, "aa bb cc" at width 5 gives "aa bb" and "cc".
void WrapParagraph(const std::string& text, int width, std::vector<std::string>& out) {
  size_t at = 0;
  if (text.empty()) out.emplace_back();
  while (at < text.size()) {
    // Widths count cells: a UTF-8 character is one, and is never cut.
    size_t end = at + window::ShownPrefix(std::string_view(text).substr(at), static_cast<size_t>(width)).size();
    if (end < text.size()) {
      const size_t blank = text.rfind(' ', end);
      if (blank != std::string::npos && blank > at) end = blank;
    }
    std::string line = text.substr(at, end - at);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out.push_back(std::move(line));
    at = end;
    while (at < text.size() && text[at] == ' ') ++at;
  }
}

}  // namespace

std::vector<std::string> WrapText(std::string_view text, int width) {
  std::vector<std::string> lines;
  width = std::max(width, 1);
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    std::string_view part = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    WrapParagraph(Printable(part), width, lines);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return lines;
}

// The frame is the client area plus one border cell on each side. It is at least 3 by 3 and no
// larger than the screen. For example, a 10-column client on an 80-column screen gets a 12-wide
// frame at x 34.
BoxPlacement CentreBox(int clientCols, int clientRows, int screenCols, int screenRows) {
  const int w = std::clamp(clientCols + 2, 3, std::max(3, screenCols));
  const int h = std::clamp(clientRows + 2, 3, std::max(3, screenRows));
  BoxPlacement b;
  b.frame = CellRect{std::max(0, (screenCols - w) / 2), std::max(0, (screenRows - h) / 2), w, h};
  b.client = CellRect{b.frame.x + 1, b.frame.y + 1, w - 2, h - 2};
  return b;
}

// Each button takes its caption plus 4 cells, with 2 blanks between buttons. For example, Yes and
// No take 7 + 2 + 6 = 15 cells. The inner width is the widest of the text, the buttons, the
// caption plus 4, and 20, but it is capped at the screen width less 6. The text is then wrapped
// again at that width and cut to the rows less 6.
MessageBoxView LayoutMessageBox(const window::MessageBoxModel& box, int cols, int rows) {
  // Buttons "[ Yes ]" with two blanks between them.
  int buttonsWidth = 0;
  for (int id : box.buttons) buttonsWidth += static_cast<int>(window::ButtonCaption(id).size()) + 4 + 2;
  buttonsWidth = std::max(0, buttonsWidth - 2);
  const int maxText = std::max(10, std::min(60, cols - 6));
  int textWidth = 0;
  for (const std::string& l : WrapText(box.text, maxText))
    textWidth = std::max(textWidth, static_cast<int>(window::ShownWidth(l)));
  const int captionWidth = PrintableWidth(box.caption) + 4;
  const int inner = std::min(std::max({textWidth, buttonsWidth, captionWidth, 20}), std::max(1, cols - 6));

  MessageBoxView v;
  v.lines = WrapText(box.text, inner);
  const int maxLines = std::max(1, rows - 6);
  if (static_cast<int>(v.lines.size()) > maxLines) v.lines.resize(static_cast<size_t>(maxLines));
  // Blank margin around the text, a blank row, then the buttons.
  const BoxPlacement place = CentreBox(inner + 2, static_cast<int>(v.lines.size()) + 4, cols, rows);
  v.frame = place.frame;
  const int y = place.client.y + place.client.h - 2;
  int x = place.client.x + std::max(0, (place.client.w - buttonsWidth) / 2);
  for (int id : box.buttons) {
    const int w = static_cast<int>(window::ButtonCaption(id).size()) + 4;
    v.buttons.push_back(CellRect{x, y, w, 1});
    x += w + 2;
  }
  return v;
}

// Text lines are indented one cell and clipped two cells short of the client width. Each button's
// first letter is painted again, underlined, two cells in, just past "[ ".
void DrawMessageBox(Painter& p, const window::MessageBoxModel& box, const MessageBoxView& v) {
  const BoxPlacement place{v.frame, CellRect{v.frame.x + 1, v.frame.y + 1, v.frame.w - 2, v.frame.h - 2}};
  DrawBoxFrame(p, place, box.caption);
  for (size_t i = 0; i < v.lines.size(); ++i) {
    p.Shown(place.client.y + 1 + static_cast<int>(i), place.client.x + 1, place.client.w - 2, v.lines[i]);
  }
  for (size_t i = 0; i < box.buttons.size() && i < v.buttons.size(); ++i) {
    const std::string caption(window::ButtonCaption(box.buttons[i]));
    const bool focused = static_cast<int>(i) == box.focusedButton;
    const CellRect& r = v.buttons[i];
    p.Text(r.y, r.x, r.w, "[ " + caption + " ]", focused ? (kReverse | kBold) : kPlain);
    // Y, N and O answer at once: shown as the underlined first letter.
    p.Text(r.y, r.x + 2, 1, caption.substr(0, 1), (focused ? (kReverse | kBold) : kPlain) | kUnderline);
  }
}

// Fills first, so nothing under the box shows through between its border and its text.
void DrawBoxFrame(Painter& p, const BoxPlacement& box, std::string_view caption) {
  p.Fill(box.frame);
  p.Frame(box.frame, caption, kBold);
}

}  // namespace terminal
