// An edit control, single-line or multi-line (kStyleMultiLine), optionally
// read-only. Holds the text, the selection and caret, the first visible line
// of a multi-line edit, and a limit for typing. Window thread only.
//
// Lines of a multi-line edit are separated by CR LF; a line longer than the
// wrap width (in character columns) shows as several lines, and every
// counting operation here counts lines as they show. The wrap width comes
// from the control's pixel width / kEditCharWidthPixels until a front end
// sets the width it really draws with.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Control.h"

namespace window {

inline constexpr int kEditCharWidthPixels = 6;
inline constexpr int kEditLineHeightPixels = 13;

class Edit : public Control {
 public:
  explicit Edit(const ControlTemplate& tmpl);

  bool IsMultiLine() const { return HasStyle(kStyleMultiLine); }
  bool IsReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  // Replaces the whole text; selection and caret go to the start.
  void SetWindowText(std::string_view text) override;
  int GetTextLength() const { return static_cast<int>(GetWindowText().size()); }
  // At most `maxChars` characters of the text.
  std::string GetText(size_t maxChars) const;

  // --- lines as shown ---
  int GetLineCount() const;
  // Character index of the first character of shown line `line`; -1 when
  // there is no such line.
  int LineIndex(int line) const;
  // Shown line that holds character index `index` (clamped to the text).
  int LineFromChar(int index) const;
  // Text of shown line `line` (without its CR LF), empty when out of range.
  std::string_view GetLine(int line) const;

  int GetWrapColumns() const { return wrapColumns_; }
  void SetWrapColumns(int columns);  // at least 1
  int GetVisibleLineCount() const { return visibleLines_; }
  void SetVisibleLineCount(int lines);  // at least 1
  int GetFirstVisibleLine() const { return firstVisible_; }

  // --- selection and caret ---
  // Selects [start, end) (clamped; end < 0 means the end of the text, and
  // start < 0 removes the selection, leaving the caret). The caret goes to end.
  void SetSel(int start, int end);
  int GetSelStart() const { return selStart_; }
  int GetSelEnd() const { return selEnd_; }
  int GetCaret() const { return selEnd_; }
  // Replaces the selection with `text`; the caret follows the inserted text
  // and is scrolled into view.
  // Text inserted at the very end is also handed to the append observer.
  void ReplaceSel(std::string_view text);
  // Scrolls a multi-line edit so the caret's line is visible.
  void ScrollCaret();

  // While off, changes do not ask for a redraw; switching it on redraws.
  void SetRedraw(bool redraw);
  bool IsRedrawOn() const { return redraw_; }

  // Called with every text inserted at the end (console output).
  void SetAppendObserver(std::function<void(std::string_view)> observer);

  // --- operator editing (front ends; refused on a read-only edit) ---
  // Typing stops at the limit (0 = none). A front end with real edits
  // writes it into them, so a new limit counts as a change.
  void SetLimitText(int maxChars) {
    const int limit = maxChars < 0 ? 0 : maxChars;
    if (limit != limit_) {
      limit_ = limit;
      Changed();
    }
  }
  int GetLimitText() const { return limit_; }
  bool TypeText(std::string_view text);  // replaces the selection
  bool Backspace();
  bool DeleteForward();
  // Moves the caret (clamped); `extend` keeps the anchor and selects.
  void MoveCaret(int index, bool extend = false);

  void SetSizePixels(int width, int height) override;

 private:
  struct Span {
    int start;
    int length;
  };
  std::vector<Span> ShownLines() const;
  void TextChanged();
  bool ShowsEnd() const;
  void FitView(bool keepEnd);

  bool readOnly_;
  int selStart_ = 0, selEnd_ = 0;
  int wrapColumns_ = 1;
  bool wrapSetByFrontEnd_ = false;
  int visibleLines_ = 1;
  int firstVisible_ = 0;
  bool redraw_ = true;
  int limit_ = 0;
  std::function<void(std::string_view)> appendObserver_;
};

}  // namespace window
