/*
 * Holds a dialog control's state from its template and passes every change, command and
 * notification to the parent. The enable, show, text and note setters return early on equal
 * values, so only real changes reach Changed.
 */
#include "platform/window/Control.h"

namespace window {

// Pixel size starts as the template's dialog units converted per axis; SetSizePixels may replace
// it later.
Control::Control(const ControlTemplate& tmpl)
    : id_(tmpl.id),
      kind_(tmpl.kind),
      style_(tmpl.style),
      x_(tmpl.x),
      y_(tmpl.y),
      cx_(tmpl.cx),
      cy_(tmpl.cy),
      widthPx_(DialogUnitsToPixelsX(tmpl.cx)),
      heightPx_(DialogUnitsToPixelsY(tmpl.cy)),
      enabled_((tmpl.style & kStyleDisabled) == 0),
      visible_((tmpl.style & kStyleHidden) == 0),
      text_(tmpl.text) {}

void Control::SetSizePixels(int width, int height) {
  widthPx_ = width;
  heightPx_ = height;
  Changed();
}

void Control::EnableWindow(bool enable) {
  if (enabled_ == enable) return;
  enabled_ = enable;
  Changed();
}

void Control::ShowWindow(bool show) {
  if (visible_ == show) return;
  visible_ = show;
  Changed();
}

void Control::SetWindowText(std::string_view text) {
  if (text_ == text) return;
  text_ = text;
  Changed();
}

void Control::SetNote(std::string_view note) {
  if (note_ == note) return;
  note_ = note;
  Changed();
}

bool Control::CanTakeFocus() const { return visible_ && enabled_ && HasStyle(kStyleTabStop); }

// Counted even without a parent, so a standalone control still shows its changes through
// ChangeCount.
void Control::Changed() {
  ++changes_;
  if (parent_) parent_->OnControlChanged(*this);
}

void Control::RaiseCommand() {
  if (parent_) parent_->OnControlCommand(id_);
}

void Control::RaiseNotify(NotifyCode code) {
  if (parent_) parent_->OnControlNotify(id_, code);
}

}  // namespace window
