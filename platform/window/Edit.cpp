/*
 * Implements the edit control's text, selection, scrolling and operator editing on top of the text
 * held by Control. Shown lines are recomputed from the text on every query by ShownLines. It
 * splits a multi-line edit at CR LF and cuts each piece into wrap-width spans, and line counting,
 * line lookup and scrolling all rely on it. Text changes go through SetWindowText or ReplaceSel.
 * TypeText, Backspace and DeleteForward only adjust the selection and apply the limit before
 * calling ReplaceSel. Selection, scroll and text updates ask for a redraw through Changed only
 * while redraw is on.
 */
#include "platform/window/Edit.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace window {

Edit::Edit(const ControlTemplate& tmpl) : Control(tmpl), readOnly_((tmpl.style & kStyleReadOnly) != 0) {
  // Both values come from the pixel size and are at least 1. For example 100 by 40 pixels gives 16
  // columns and 3 lines.
  wrapColumns_ = std::max(1, WidthPixels() / kEditCharWidthPixels);
  visibleLines_ = std::max(1, HeightPixels() / kEditLineHeightPixels);
}

void Edit::SetReadOnly(bool readOnly) {
  if (readOnly_ == readOnly) return;
  readOnly_ = readOnly;
  Changed();
}

void Edit::SetSizePixels(int width, int height) {
  // After SetWrapColumns has run, resizing keeps that wrap width but still recomputes the visible
  // line count.
  if (!wrapSetByFrontEnd_) wrapColumns_ = std::max(1, width / kEditCharWidthPixels);
  visibleLines_ = std::max(1, height / kEditLineHeightPixels);
  Control::SetSizePixels(width, height);
}

void Edit::SetWindowText(std::string_view text) {
  // The comparison comes before the overwrite so that TextChanged fires only on a real change,
  // while selection and scroll reset either way.
  const bool same = GetWindowText() == text;
  MutableText() = text;
  selStart_ = selEnd_ = 0;
  firstVisible_ = 0;
  if (!same) TextChanged();
}

std::string Edit::GetText(size_t maxChars) const { return GetWindowText().substr(0, maxChars); }

std::vector<Edit::Span> Edit::ShownLines() const {
  const std::string& text = GetWindowText();
  std::vector<Span> lines;
  // A single-line edit never wraps or splits, so it always has exactly one span covering the whole
  // text.
  const int width = IsMultiLine() ? wrapColumns_ : INT32_MAX;
  size_t start = 0;
  for (;;) {
    size_t end = IsMultiLine() ? text.find("\r\n", start) : std::string::npos;
    const size_t logicalEnd = end == std::string::npos ? text.size() : end;
    int pos = static_cast<int>(start);
    const int stop = static_cast<int>(logicalEnd);
    // The do-while gives an empty logical line one zero-length span, so empty text counts one line
    // and "a\r\n" counts two. With wrap 4, "abcdefghij" gives spans (0,4), (4,4) and (8,2).
    do {
      const int len = std::min(width, stop - pos);
      lines.push_back(Span{pos, len});
      pos += len;
    } while (pos < stop);
    if (end == std::string::npos) break;
    // Skipping both separator bytes keeps CR LF out of every span.
    start = end + 2;
  }
  return lines;
}

int Edit::GetLineCount() const { return static_cast<int>(ShownLines().size()); }

int Edit::LineIndex(int line) const {
  const auto lines = ShownLines();
  if (line < 0) line = LineFromChar(GetCaret());
  return line < static_cast<int>(lines.size()) ? lines[static_cast<size_t>(line)].start : -1;
}

int Edit::LineFromChar(int index) const {
  const auto lines = ShownLines();
  const int at = std::clamp(index, 0, GetTextLength());
  // The last line that starts at or before the index holds it.
  int found = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].start <= at)
      found = static_cast<int>(i);
    else
      break;
  }
  return found;
}

std::string_view Edit::GetLine(int line) const {
  const auto lines = ShownLines();
  if (line < 0 || line >= static_cast<int>(lines.size())) return {};
  const Span s = lines[static_cast<size_t>(line)];
  // The view points into the control's text and lasts only until the text changes.
  return std::string_view(GetWindowText()).substr(static_cast<size_t>(s.start), static_cast<size_t>(s.length));
}

void Edit::SetWrapColumns(int columns) {
  // The flag is set even when the width is unchanged, so later resizes stop overriding it.
  wrapSetByFrontEnd_ = true;
  const int w = std::max(1, columns);
  if (w == wrapColumns_) return;
  // ShowsEnd must read the line count under the old width, before the lines are renumbered.
  const bool atEnd = ShowsEnd();
  wrapColumns_ = w;
  FitView(atEnd);
  Changed();
}

void Edit::SetVisibleLineCount(int lines) {
  const int n = std::max(1, lines);
  if (n == visibleLines_) return;
  const bool atEnd = ShowsEnd();
  visibleLines_ = n;
  FitView(atEnd);
  Changed();
}

bool Edit::ShowsEnd() const { return firstVisible_ + visibleLines_ >= GetLineCount(); }

// A new wrap width or height renumbers the lines: a view that followed the
// end keeps showing the last lines, and no view starts so late that lines
// stay blank below the text's end.
void Edit::FitView(bool keepEnd) {
  // For example, 10 shown lines with 4 visible gives last = 6.
  const int last = std::max(0, GetLineCount() - visibleLines_);
  firstVisible_ = keepEnd ? last : std::min(firstVisible_, last);
}

void Edit::SetSel(int start, int end) {
  const int len = GetTextLength();
  if (start < 0) {
    // A negative start collapses the selection onto the caret and ignores `end`.
    selStart_ = selEnd_;
  } else {
    selEnd_ = end < 0 ? len : std::min(end, len);
    // start may end up above end, which keeps a selection that runs backwards.
    selStart_ = std::min(start, len);
  }
  if (redraw_) Changed();
}

void Edit::ReplaceSel(std::string_view text) {
  std::string& content = MutableText();
  const int from = std::min(selStart_, selEnd_);
  const int to = std::max(selStart_, selEnd_);
  // Only an empty selection at the very end counts as appending, and it is judged before the text
  // changes.
  const bool atEnd = from == to && to == static_cast<int>(content.size());
  content.replace(static_cast<size_t>(from), static_cast<size_t>(to - from), text);
  selStart_ = selEnd_ = from + static_cast<int>(text.size());
  // Pulls the first visible line back inside the new line count before ScrollCaret adjusts it.
  firstVisible_ = std::min(firstVisible_, std::max(0, GetLineCount() - 1));
  ScrollCaret();  // as typing does: the caret stays in view
  TextChanged();
  if (atEnd && !text.empty() && appendObserver_) appendObserver_(text);
}

void Edit::ScrollCaret() {
  if (!IsMultiLine()) return;
  const int line = LineFromChar(GetCaret());
  int first = firstVisible_;
  if (line < first)
    first = line;
  else if (line >= first + visibleLines_)
    first = line - visibleLines_ + 1;
  if (first == firstVisible_) return;
  firstVisible_ = first;
  if (redraw_) Changed();
}

void Edit::SetRedraw(bool redraw) {
  if (redraw_ == redraw) return;
  redraw_ = redraw;
  if (redraw_) Changed();
}

void Edit::SetAppendObserver(std::function<void(std::string_view)> observer) { appendObserver_ = std::move(observer); }

bool Edit::TypeText(std::string_view text) {
  if (readOnly_) return false;
  std::string_view typed = text;
  if (limit_ > 0) {
    const int selected = std::abs(selEnd_ - selStart_);
    // room is the limit minus the text that survives the replacement. With limit 10, length 9 and
    // 2 selected, room is 3 and typing "abcd" inserts "abc".
    const int room = std::max(0, limit_ - (GetTextLength() - selected));
    if (static_cast<int>(typed.size()) > room) typed = typed.substr(0, static_cast<size_t>(room));
  }
  // With a selection, an empty string still deletes the selected text.
  if (typed.empty() && selStart_ == selEnd_) return false;
  ReplaceSel(typed);
  return true;
}

bool Edit::Backspace() {
  if (readOnly_) return false;
  if (selStart_ == selEnd_) {
    if (selStart_ == 0) return false;
    // Without a selection, one byte before the caret is selected. An existing selection is deleted
    // as it is.
    selStart_ = selEnd_ - 1;
  }
  ReplaceSel("");
  return true;
}

bool Edit::DeleteForward() {
  if (readOnly_) return false;
  if (selStart_ == selEnd_) {
    if (selEnd_ >= GetTextLength()) return false;
    selEnd_ = selStart_ + 1;
  }
  ReplaceSel("");
  return true;
}

void Edit::MoveCaret(int index, bool extend) {
  const int at = std::clamp(index, 0, GetTextLength());
  // extend keeps the anchor (selStart_) and moves only the caret end.
  if (!extend) selStart_ = at;
  selEnd_ = at;
  ScrollCaret();
  if (redraw_) Changed();
}

void Edit::TextChanged() {
  if (redraw_) {
    Changed();
  }
}

}  // namespace window
