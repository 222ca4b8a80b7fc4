// Base of the controls of a dialog: id, kind, style, text, enabled and
// visible state, and a change counter the front end draws from.
//
// A control is owned by its dialog (or stands alone in tests) and is touched
// on the window thread only. It reports changes, commands and notifications
// to its ControlParent (not owned; may be null).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/window/DialogTemplate.h"
#include "platform/window/Message.h"

namespace window {

class Control;

class ControlParent {
 public:
  virtual void OnControlChanged(Control& control) = 0;
  virtual void OnControlCommand(int controlId) = 0;
  virtual void OnControlNotify(int controlId, NotifyCode code) = 0;

 protected:
  ~ControlParent() = default;
};

class Control {
 public:
  explicit Control(const ControlTemplate& tmpl);
  virtual ~Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  int Id() const { return id_; }
  ControlKind Kind() const { return kind_; }
  uint32_t Style() const { return style_; }
  bool HasStyle(uint32_t bits) const { return (style_ & bits) == bits; }

  // Position and size in dialog units, from the template.
  int X() const { return x_; }
  int Y() const { return y_; }
  int Cx() const { return cx_; }
  int Cy() const { return cy_; }
  // Size in pixels; from the template, settable (tests, front ends).
  int WidthPixels() const { return widthPx_; }
  int HeightPixels() const { return heightPx_; }
  virtual void SetSizePixels(int width, int height);

  bool IsEnabled() const { return enabled_; }
  void EnableWindow(bool enable);
  bool IsVisible() const { return visible_; }
  void ShowWindow(bool show);

  const std::string& GetWindowText() const { return text_; }
  // Changes (and reports a change) only when the text differs.
  virtual void SetWindowText(std::string_view text);

  // A remark a front end with room shows beside the control (a frame's
  // detail in its border); the text and the template stay as they are.
  const std::string& GetNote() const { return note_; }
  void SetNote(std::string_view note);

  // Whether keyboard focus may rest here: a tab stop, visible and enabled.
  bool CanTakeFocus() const;

  void SetParent(ControlParent* parent) { parent_ = parent; }
  ControlParent* Parent() const { return parent_; }

  // Bumped by every visible change.
  uint64_t ChangeCount() const { return changes_; }

 protected:
  void Changed();
  void RaiseCommand();
  void RaiseNotify(NotifyCode code);
  std::string& MutableText() { return text_; }

 private:
  int id_;
  ControlKind kind_;
  uint32_t style_;
  int x_, y_, cx_, cy_;
  int widthPx_, heightPx_;
  bool enabled_;
  bool visible_;
  std::string text_;
  std::string note_;
  ControlParent* parent_ = nullptr;
  uint64_t changes_ = 0;
};

}  // namespace window
