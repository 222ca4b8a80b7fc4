// When a row of controls is too wide for the terminal, neighbours of that
// row are stacked: the right one below the left one (making room inside the
// frame, or growing the frame and moving what lies below it down), or the
// left one above the right one. A label and its value are never parted, and
// a value never moves away from its label.
//
// Pure functions over dialog-unit boxes; any thread.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "platform/frontend/terminal/LayoutBox.h"

namespace terminal::layout {

// Neighbours on one row inside the same frame that may be stacked: frames
// further right first, lower rows first.
std::vector<std::pair<size_t, size_t>> StackCandidates(const std::vector<window::ControlTemplate>& t,
                                                       const std::vector<Box>& b);

// Stacks `right` under `left` (or `left` above `right`) in `b`; false, with
// `b` unchanged, when neither can be done.
bool StackPair(const std::vector<window::ControlTemplate>& t, std::vector<Box>& b, size_t left, size_t right);

}  // namespace terminal::layout
