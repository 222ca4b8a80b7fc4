// Drawing of the model's windows, bottom of the z-order first, into the
// ncurses screen; ncurses then sends only the cells that changed.

#include <curses.h>

#include <algorithm>

#include "platform/frontend/terminal/ControlPainter.h"
#include "platform/frontend/terminal/SplashCells.h"
#include "platform/frontend/terminal/TerminalFrontEnd.h"
#include "platform/window/BitmapWindow.h"
#include "platform/window/Dialog.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"

namespace win {
namespace {

constexpr const char* kTooSmall = "Enlarge the terminal to at least 80 x 24 to see the whole window";

bool FillsScreen(const Dialog& dialog) { return (dialog.Template().style & kDlgSizingBorder) != 0; }

}  // namespace

void TerminalFrontEnd::Draw(WindowSystem& system) {
  if (!screen_.IsOpen()) return;
  term::Painter painter(screen_);
  painter.Clear();
  placements_.clear();
  Window* active = system_.InputTarget();
  for (Window* window : system.ZOrder()) {
    if (!window->IsVisible()) continue;
    if (auto* dialog = dynamic_cast<Dialog*>(window)) {
      DrawDialog(painter, *dialog, FillsScreen(*dialog), window == active);
    } else if (auto* box = dynamic_cast<MessageBoxWindow*>(window)) {
      Placement place;
      place.handle = box->Handle();
      place.kind = PlaceKind::MessageBox;
      place.box = term::LayoutMessageBox(box->Model(), painter.Cols(), painter.Rows());
      place.client = place.box.frame;
      term::DrawMessageBox(painter, box->Model(), place.box);
      painter.Cursor(-1, -1);
      placements_.push_back(std::move(place));
    } else if (dynamic_cast<BitmapWindow*>(window)) {
      DrawPicture(painter, *window);
    }
  }
  painter.Flush();
}

const term::DialogLayout& TerminalFrontEnd::LayoutFor(const Dialog& dialog, int cols, int rows) {
  const auto key = std::make_tuple(dialog.Template().id, cols, rows);
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    if (layouts_.size() > 16) layouts_.clear();  // old terminal sizes
    it = layouts_.emplace(key, term::LayoutDialog(dialog.Template(), cols, rows)).first;
  }
  return it->second;
}

void TerminalFrontEnd::DrawDialog(term::Painter& painter, Dialog& dialog, bool full, bool active) {
  Placement place;
  place.handle = dialog.Handle();
  std::string title = dialog.GetWindowText();
  if (system_.WaitCursorCount() > 0) title += "  (busy)";
  if (full) {
    const int cols = painter.Cols();
    place.kind = PlaceKind::FullDialog;
    place.client = term::CellRect{0, 1, cols, std::max(0, painter.Rows() - 1)};
    // The title bar: the caption centred in reverse video.
    painter.Fill(term::CellRect{0, 0, cols, 1}, term::kReverse);
    const int shown = std::min(cols, term::PrintableWidth(title));
    painter.Text(0, (cols - shown) / 2, cols, title, term::kReverse | term::kBold);
  } else {
    place.kind = PlaceKind::BoxDialog;
    const term::BoxPlacement box = term::CentreBox(term::NaturalColumns(dialog.Template()),
                                                   term::NaturalRows(dialog.Template()), painter.Cols(), painter.Rows());
    place.client = box.client;
    term::DrawBoxFrame(painter, box, title);
  }
  place.layout = LayoutFor(dialog, place.client.w, place.client.h);
  if (!place.layout.fits && full) {
    painter.Text(place.client.y + place.client.h / 2, 0, painter.Cols(), kTooSmall, term::kBold);
  }
  const auto& controls = dialog.Controls();
  for (size_t i = 0; i < controls.size() && i < place.layout.controls.size(); ++i) {
    Control& control = *controls[i];
    term::CellRect r = place.layout.controls[i];
    if (r.Empty() || (!place.layout.fits && full)) continue;
    r.x += place.client.x;
    r.y += place.client.y;
    term::ControlLook look;
    look.focused = active && control.Id() != kNoId && control.Id() == dialog.GetFocusId();
    look.compactButtons = place.layout.compactButtons;
    term::DrawControl(painter, control, r, look);
  }
  if (!active) painter.Cursor(-1, -1);
  placements_.push_back(std::move(place));
}

void TerminalFrontEnd::DrawPicture(term::Painter& painter, Window& window) {
  const Bitmap& bitmap = static_cast<BitmapWindow&>(window).GetBitmap();
  const term::CellPicture picture = term::ToHalfBlocks(bitmap, painter.Cols(), painter.Rows());
  const int x0 = (painter.Cols() - picture.cols) / 2;
  const int y0 = (painter.Rows() - picture.rows) / 2;
  const term::ColourDepth depth = screen_.Depth();
  auto bright = [](Rgb c) { return c.r * 3 + c.g * 6 + c.b > 1280; };
  for (int y = 0; y < picture.rows; ++y) {
    for (int x = 0; x < picture.cols; ++x) {
      const term::HalfCell& cell = picture.At(x, y);
      if (depth == term::ColourDepth::None) {
        // No colours: the bright halves as block glyphs.
        const bool up = bright(cell.upper), down = bright(cell.lower);
        if (up && down) painter.Glyph(y0 + y, x0 + x, "\u2588", '#');
        else if (up) painter.Glyph(y0 + y, x0 + x, "\u2580", '"');
        else if (down) painter.Glyph(y0 + y, x0 + x, "\u2584", '.');
        else painter.Text(y0 + y, x0 + x, 1, " ");
      } else if (screen_.Utf8()) {
        painter.Glyph(y0 + y, x0 + x, "\u2580", ' ', term::kPlain, screen_.PairFor(cell.upper, cell.lower));
      } else {
        const Rgb mean{static_cast<uint8_t>((cell.upper.r + cell.lower.r) / 2),
                       static_cast<uint8_t>((cell.upper.g + cell.lower.g) / 2),
                       static_cast<uint8_t>((cell.upper.b + cell.lower.b) / 2)};
        painter.Text(y0 + y, x0 + x, 1, " ", term::kPlain, screen_.PairFor(mean, mean));
      }
    }
  }
  Placement place;
  place.handle = window.Handle();
  place.kind = PlaceKind::Picture;
  place.client = term::CellRect{x0, y0, picture.cols, picture.rows};
  painter.Cursor(-1, -1);
  placements_.push_back(std::move(place));
}

}  // namespace win
