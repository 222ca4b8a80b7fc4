// One ncurses session on a terminal: set up in the constructor (raw keys,
// keypad, quick Escape, mouse clicks, colours), torn down in the destructor
// so the terminal is restored on every way out. Also the colour pairs,
// allocated on first use within the terminal's budget, and a dump of what
// the screen holds (tests, diagnostics).
//
// Window thread only. At most one Screen exists at a time (ncurses keeps one
// current screen).
#pragma once

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/frontend/terminal/Palette.h"
#include "platform/frontend/terminal/ResizeSignal.h"
#include "platform/window/Image.h"

namespace terminal {

struct ScreenOptions {
  std::FILE* out = nullptr;  // null: stdout
  std::FILE* in = nullptr;   // null: stdin
  int fixedCols = 0;         // > 0: this size, whatever the terminal says (tests)
  int fixedRows = 0;
  bool mouse = true;
};

class Screen {
 public:
  explicit Screen(const ScreenOptions& options = {});
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  bool IsOpen() const { return screen_ != nullptr; }
  const std::string& Error() const { return error_; }
  int InputFd() const { return inputFd_; }
  bool Utf8() const { return utf8_; }
  ColourDepth Depth() const { return depth_; }
  int Cols() const;
  int Rows() const;
  // Takes the terminal's new size after ncurses reported a resize as a key
  // (only when another handler kept ours out).
  void Resized();
  // The pipe a resize of the terminal wakes (null: none); see ResizeSignal.
  void WakeOnResize(platform::WakePipe* pipe) { resize_.WakeOnResize(pipe); }
  // Takes the terminal's new size when it was resized since the last call;
  // true then (the screen is to be drawn again in full).
  bool TakeResize();

  // A colour pair for foreground and background terminal colours (-1 = the
  // terminal's default), or 0 (no colour) when colours are off. When the
  // pairs run out, the nearest pair already made stands in.
  int Pair(int fg, int bg);
  int PairFor(window::Rgb fg, window::Rgb bg) { return Pair(NearestColour(fg, depth_), NearestColour(bg, depth_)); }
  int PairsUsed() const { return static_cast<int>(pairs_.size()); }

  // The screen's text, one string per row (UTF-8, trailing blanks kept).
  std::vector<std::string> Dump() const;

 private:
  ResizeSignal resize_;     // first: in place before ncurses starts, gone after it ends
  void* screen_ = nullptr;  // SCREEN*
  std::string error_;
  int inputFd_ = -1;
  int outputFd_ = -1;
  bool utf8_ = false;
  ColourDepth depth_ = ColourDepth::kNone;
  int fixedCols_ = 0, fixedRows_ = 0;
  int pairLimit_ = 0;
  std::map<std::pair<int, int>, int> pairs_;
};

}  // namespace terminal
