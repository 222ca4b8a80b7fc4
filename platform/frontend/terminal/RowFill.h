// After the layout: lists and multi-line edits take the blank rows between
// them and what stands above and below them in their frame. Proportional
// placement leaves such rows where the template has a margin (under a
// frame's caption, above a button row), and a terminal has no row to spare
// while a list hides rows or the console older lines.
//
// Pure function over values; any thread.
#pragma once

#include <vector>

#include "platform/frontend/terminal/CellLayout.h"
#include "platform/window/DialogTemplate.h"

namespace terminal::layout {

// `r` holds one cell rectangle per control of `t` (empty for hidden ones).
void GrowIntoBlankRows(const std::vector<window::ControlTemplate>& t, std::vector<CellRect>& r);

}  // namespace terminal::layout
