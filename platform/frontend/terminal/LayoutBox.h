// The dialog-unit boxes the terminal layout works on, and what the layout
// asks of the template's controls (shown, label, frame). Pure values; any
// thread.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/window/DialogTemplate.h"

namespace terminal::layout {

struct Box {
  int x, y, cx, cy;  // dialog units; stacking and folding move them
};

inline bool Shown(const window::ControlTemplate& c) { return (c.style & window::kStyleHidden) == 0; }
inline bool IsGroup(const window::ControlTemplate& c) { return c.kind == window::ControlKind::kGroupBox; }
// A fixed text naming the value beside it.
inline bool IsLabel(const window::ControlTemplate& c) {
  return c.kind == window::ControlKind::kStatic && c.id == window::kNoId;
}

inline Box BoxOf(const window::ControlTemplate& c) { return Box{c.x, c.y, c.cx, c.cy}; }

inline bool Overlap(int a0, int a1, int b0, int b1) { return a0 < b1 && b0 < a1; }
inline bool Encloses(const Box& g, const Box& c) {
  return c.x >= g.x && c.y >= g.y && c.x + c.cx <= g.x + g.cx && c.y + c.cy <= g.y + g.cy;
}

// Innermost shown group box around control i, or -1.
int ContainerOf(const std::vector<window::ControlTemplate>& t, const std::vector<Box>& b, size_t i);

}  // namespace terminal::layout
