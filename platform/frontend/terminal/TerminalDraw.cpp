// Drawing of the model's windows, bottom of the z-order first, into the
// ncurses screen; ncurses then sends only the cells that changed.

#include <curses.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/frontend/terminal/ControlPainter.h"
#include "platform/frontend/terminal/SplashCells.h"
#include "platform/frontend/terminal/TerminalFrontEnd.h"
#include "platform/window/BitmapWindow.h"
#include "platform/window/Dialog.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"

namespace window {
namespace {

constexpr const char* kTooSmall = "Enlarge the terminal to at least 80 x 24 to see the whole window";

// Where to type a command.
constexpr const char* kPrompt = "> ";

bool FillsScreen(const Dialog& dialog) { return (dialog.Template().style & kDlgSizingBorder) != 0; }

// A value text may use the blank cells right of its own up to two cells
// before whatever comes next on its row (or its frame's edge), so a long
// server name shows as far as the terminal gives it room.
terminal::CellRect ValueRoom(const Dialog& dialog, const terminal::DialogLayout& layout, size_t index,
                             int clientWidth) {
  terminal::CellRect r = layout.controls[index];
  int limit = clientWidth;
  for (size_t j = 0; j < layout.controls.size() && j < dialog.Controls().size(); ++j) {
    const terminal::CellRect& o = layout.controls[j];
    if (j == index || o.Empty() || !dialog.Controls()[j]->IsVisible()) continue;
    const bool sameRow = o.y <= r.y && r.y < o.y + o.h;
    if (!sameRow) continue;
    if (dialog.Controls()[j]->Kind() == ControlKind::kGroupBox) {
      // The frame around the value ends the room a blank before its
      // border; one to the right of it at its left border.
      if (o.x < r.x && r.x + r.w <= o.x + o.w)
        limit = std::min(limit, o.x + o.w - 2);
      else if (o.x >= r.x + r.w)
        limit = std::min(limit, o.x - 1);
    } else if (o.x >= r.x + r.w) {
      limit = std::min(limit, o.x - 2);
    }
  }
  r.w = std::max(r.w, limit - r.x);
  return r;
}

// The cells a dialog's controls are laid out in: below the title bar and
// above the key line for the window that fills the screen, else inside a
// centred box of the dialog's natural size.
terminal::CellRect ClientOf(const Dialog& dialog, int cols, int rows) {
  if (FillsScreen(dialog)) return terminal::CellRect{0, 1, cols, std::max(0, rows - 2)};
  return terminal::CentreBox(terminal::NaturalColumns(dialog.Template()), terminal::NaturalRows(dialog.Template()),
                             cols, rows)
      .client;
}

}  // namespace

void TerminalFrontEnd::Draw(WindowSystem& system) {
  if (!screen_.IsOpen()) return;
  terminal::Painter painter(screen_);
  painter.Clear();
  // A list whose cells changed (the terminal was resized, or the window
  // arranged anew) brings its selected row back into view: the view may
  // have moved to keep the list filled, and a row the operator selected,
  // which buttons such as Kick act on, must not be left out of sight.
  // (Otherwise the view stays where the wheel or the keys put it.)
  for (Window* window : system.ZOrder()) {
    auto* dialog = dynamic_cast<Dialog*>(window);
    const Placement* before = dialog ? PlacementOf(dialog) : nullptr;
    if (!before || !window->IsVisible()) continue;
    const terminal::CellRect client = ClientOf(*dialog, painter.Cols(), painter.Rows());
    const terminal::DialogLayout& now = LayoutFor(*dialog, client.w, client.h);
    const auto& controls = dialog->Controls();
    for (size_t i = 0; i < controls.size() && i < now.controls.size() && i < before->layout.controls.size(); ++i) {
      auto* list = dynamic_cast<ListView*>(controls[i].get());
      if (!list || now.controls[i] == before->layout.controls[i]) continue;
      const int row = list->GetNextSelected() >= 0 ? list->GetNextSelected() : list->GetFocusedRow();
      list->EnsureVisible(row, terminal::ListVisibleRows(*list, now.controls[i]));
    }
  }
  placements_.clear();
  Window* active = system_.InputTarget();
  for (Window* window : system.ZOrder()) {
    if (!window->IsVisible()) continue;
    if (auto* dialog = dynamic_cast<Dialog*>(window)) {
      DrawDialog(painter, *dialog, FillsScreen(*dialog), window == active);
    } else if (auto* box = dynamic_cast<MessageBoxWindow*>(window)) {
      Placement place;
      place.handle = box->Handle();
      place.kind = PlaceKind::kMessageBox;
      place.box = terminal::LayoutMessageBox(box->Model(), painter.Cols(), painter.Rows());
      place.client = place.box.frame;
      terminal::DrawMessageBox(painter, box->Model(), place.box);
      painter.Cursor(-1, -1);
      placements_.push_back(std::move(place));
    } else if (dynamic_cast<BitmapWindow*>(window)) {
      DrawPicture(painter, *window);
    }
  }
  if (auto* dialog = dynamic_cast<Dialog*>(active)) DrawKeyLine(painter, *dialog);
  if (comboDialog_ != 0) DrawComboList(painter);
  if (helpOpen_) DrawHelp(painter);
  painter.Flush();
}

const terminal::DialogLayout& TerminalFrontEnd::LayoutFor(const Dialog& dialog, int cols, int rows) {
  // A wished-for table is as wide as its other columns need (they grow
  // with their numbers) plus the first column's wish.
  std::vector<int> wishes(dialog.Controls().size(), 0);
  for (size_t i = 0; i < wishes.size(); ++i) {
    // A value text wishes for its whole width (a long server name).
    const Control& control = *dialog.Controls()[i];
    if (control.Kind() == ControlKind::kStatic && control.Id() != kNoId) {
      wishes[i] = terminal::PrintableWidth(control.GetWindowText());
      continue;
    }
    const auto* list = dynamic_cast<const ListView*>(dialog.Controls()[i].get());
    const auto wish = list ? config_.firstColumnWishes.find(list->Id()) : config_.firstColumnWishes.end();
    if (wish == config_.firstColumnWishes.end()) continue;
    wishes[i] = terminal::kListLeadCells + terminal::ListOtherColumnsCells(*list) + wish->second + 1;
  }
  const auto key = std::make_tuple(dialog.Template().id, cols, rows, wishes);
  auto it = layouts_.find(key);
  if (it == layouts_.end()) {
    if (layouts_.size() > 16) layouts_.clear();  // old terminal sizes
    it = layouts_.emplace(key, terminal::LayoutDialog(dialog.Template(), cols, rows, wishes)).first;
  }
  return it->second;
}

void TerminalFrontEnd::DrawDialog(terminal::Painter& painter, Dialog& dialog, bool full, bool active) {
  Placement place;
  place.handle = dialog.Handle();
  std::string title = dialog.GetWindowText();
  if (system_.WaitCursorCount() > 0) title += "  (busy)";
  if (full) {
    const int cols = painter.Cols();
    place.kind = PlaceKind::kFullDialog;
    // The title bar above, the key line below.
    place.client = ClientOf(dialog, cols, painter.Rows());
    // The title bar: the caption centred in reverse video.
    painter.Fill(terminal::CellRect{0, 0, cols, 1}, terminal::kReverse);
    const int shown = std::min(cols, terminal::PrintableWidth(title));
    painter.Text(0, (cols - shown) / 2, cols, title, terminal::kReverse | terminal::kBold);
  } else {
    place.kind = PlaceKind::kBoxDialog;
    const terminal::BoxPlacement box =
        terminal::CentreBox(terminal::NaturalColumns(dialog.Template()), terminal::NaturalRows(dialog.Template()),
                            painter.Cols(), painter.Rows());
    place.client = box.client;
    terminal::DrawBoxFrame(painter, box, title);
  }
  place.layout = LayoutFor(dialog, place.client.w, place.client.h);
  if (!place.layout.fits && full) {
    // The notice wraps so it is whole even on a very small terminal.
    const std::vector<std::string> lines = terminal::WrapText(kTooSmall, std::max(1, painter.Cols()));
    const int top = place.client.y + std::max(0, (place.client.h - static_cast<int>(lines.size())) / 2);
    for (size_t i = 0; i < lines.size(); ++i) {
      painter.Text(top + static_cast<int>(i), 0, painter.Cols(), lines[i], terminal::kBold);
    }
  }
  const auto& controls = dialog.Controls();
  // Frames first, the upper ones first: where two share a border line, the
  // lower frame's caption is the one that shows on it.
  std::vector<size_t> order;
  for (size_t i = 0; i < controls.size() && i < place.layout.controls.size(); ++i) order.push_back(i);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    const bool frameA = controls[a]->Kind() == ControlKind::kGroupBox,
               frameB = controls[b]->Kind() == ControlKind::kGroupBox;
    if (frameA != frameB) return frameA;
    return frameA && place.layout.controls[a].y < place.layout.controls[b].y;
  });
  for (const size_t i : order) {
    Control& control = *controls[i];
    terminal::CellRect r = place.layout.controls[i];
    if (r.Empty() || (!place.layout.fits && full)) continue;
    if (control.Kind() == ControlKind::kStatic && control.Id() != kNoId) {
      r = ValueRoom(dialog, place.layout, i, place.client.w);
    }
    r.x += place.client.x;
    r.y += place.client.y;
    if (const int prompt = PromptCells(control, r.w); prompt > 0) {
      painter.Text(r.y + (r.h - 1) / 2, r.x, prompt, kPrompt, terminal::kBold);
      r.x += prompt;
      r.w -= prompt;
    }
    terminal::ControlLook look;
    look.focused = active && control.Id() != kNoId && control.Id() == dialog.GetFocusId();
    look.compactButtons = place.layout.compactButtons;
    terminal::DrawControl(painter, control, r, look);
  }
  if (!active) painter.Cursor(-1, -1);
  placements_.push_back(std::move(place));
}

int TerminalFrontEnd::PromptCells(const Control& control, int width) const {
  constexpr int kCells = 2;
  const bool input = control.Id() == config_.consoleInputId && control.Kind() == ControlKind::kEdit;
  return input && width > kCells + 1 ? kCells : 0;
}

void TerminalFrontEnd::DrawPicture(terminal::Painter& painter, Window& window) {
  const Bitmap& bitmap = static_cast<BitmapWindow&>(window).GetBitmap();
  const terminal::CellPicture picture = terminal::ToHalfBlocks(bitmap, painter.Cols(), painter.Rows());
  const int x0 = (painter.Cols() - picture.cols) / 2;
  const int y0 = (painter.Rows() - picture.rows) / 2;
  const terminal::ColourDepth depth = screen_.Depth();
  auto bright = [](Rgb c) { return c.r * 3 + c.g * 6 + c.b > 1280; };
  for (int y = 0; y < picture.rows; ++y) {
    for (int x = 0; x < picture.cols; ++x) {
      const terminal::HalfCell& cell = picture.At(x, y);
      if (depth == terminal::ColourDepth::kNone) {
        // No colours: the bright halves as block glyphs.
        const bool up = bright(cell.upper), down = bright(cell.lower);
        if (up && down)
          painter.Glyph(y0 + y, x0 + x, "\u2588", '#');
        else if (up)
          painter.Glyph(y0 + y, x0 + x, "\u2580", '"');
        else if (down)
          painter.Glyph(y0 + y, x0 + x, "\u2584", '.');
        else
          painter.Text(y0 + y, x0 + x, 1, " ");
      } else if (screen_.Utf8()) {
        painter.Glyph(y0 + y, x0 + x, "\u2580", ' ', terminal::kPlain, screen_.PairFor(cell.upper, cell.lower));
      } else {
        const Rgb mean{static_cast<uint8_t>((cell.upper.r + cell.lower.r) / 2),
                       static_cast<uint8_t>((cell.upper.g + cell.lower.g) / 2),
                       static_cast<uint8_t>((cell.upper.b + cell.lower.b) / 2)};
        painter.Text(y0 + y, x0 + x, 1, " ", terminal::kPlain, screen_.PairFor(mean, mean));
      }
    }
  }
  Placement place;
  place.handle = window.Handle();
  place.kind = PlaceKind::kPicture;
  place.client = terminal::CellRect{x0, y0, picture.cols, picture.rows};
  painter.Cursor(-1, -1);
  placements_.push_back(std::move(place));
}

}  // namespace window
