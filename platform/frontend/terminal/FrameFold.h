// A different arrangement of a dialog for terminals too narrow for its
// frames side by side: a frame on the right that stands beside two frames
// stacked on the left is cut down to the height of the upper one, and the
// lower one widens beneath it. A table in the lower frame then gets the
// whole width, which a terminal needs far more than a dialog (it has no
// smaller font to fall back on).
//
// Also: frame sides that nearly meet in the template made to meet exactly,
// so frames that share a border line on a short terminal end in one column.
//
// Pure functions over values; any thread.
#pragma once

#include <optional>

#include "platform/window/DialogTemplate.h"

namespace terminal {

// The template folded that way, or nullopt when no frame stands so. Controls
// keep their order; only positions and sizes (dialog units) change.
std::optional<window::DialogTemplate> FoldSideFrame(const window::DialogTemplate& tmpl);

// The template with the left sides of its frames that lie a few dialog
// units apart moved to the leftmost of them, and their right sides to the
// rightmost: a frame only grows, and by less than a cell, so it still holds
// its contents. (Cells are coarser than dialog units: two sides two units
// apart may land in neighbouring columns, which draws a corner beside a
// corner.)
window::DialogTemplate AlignFrameSides(const window::DialogTemplate& tmpl);

}  // namespace terminal
