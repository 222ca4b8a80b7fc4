// Message boxes: a text, a caption, OK or Yes/No buttons and an icon. The
// front end may answer one at once; otherwise it is shown as a window in a
// nested modal loop on the window thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/window/Window.h"

namespace window {

enum MessageBoxFlags : unsigned {
  kMbOk = 0x0,
  kMbYesNo = 0x4,
  kMbIconError = 0x10,
  kMbIconQuestion = 0x20,
  kMbDefButton2 = 0x100,  // the second button has the focus first (No of Yes/No)
};

enum class MessageBoxIcon { kNone, kError, kQuestion };

struct MessageBoxModel {
  std::string text;
  std::string caption;
  unsigned flags = kMbOk;
  std::vector<int> buttons;  // IDOK, or IDYES and IDNO, left to right
  int focusedButton = 0;     // index into buttons

  MessageBoxIcon Icon() const;
  bool IsYesNo() const { return (flags & kMbYesNo) != 0; }
  // The answer of Escape (and of a loop ended by a quit): No or OK.
  int EscapeAnswer() const { return IsYesNo() ? IDNO : IDOK; }
};

MessageBoxModel MakeMessageBoxModel(std::string_view text, std::string_view caption, unsigned flags);

// The caption of a button: "OK", "Yes", "No".
std::string_view ButtonCaption(int id);

// Shows a message box owned by `owner` (may be null) and returns IDOK, IDYES
// or IDNO.
int MessageBox(WindowSystem& system, Window* owner, std::string_view text, std::string_view caption, unsigned flags);

// The window of a shown box. Keys: Alt+Y/Alt+N (Yes/No boxes), Alt+O (OK
// boxes), Enter = the focused button, Escape = EscapeAnswer, Tab and arrows
// move the focus. Plain letters and Space answer nothing: the operator may
// have been typing a command when the box came up.
class MessageBoxWindow : public Window {
 public:
  MessageBoxWindow(WindowSystem& system, MessageBoxModel model);

  const MessageBoxModel& Model() const { return model_; }
  // Ends the box with `id` (a front end's click on a button).
  void Answer(int id);
  void FocusButton(int index);

  bool PreTranslateMessage(const Message& msg) override;

 protected:
  void OnClose() override { Answer(model_.EscapeAnswer()); }

 private:
  MessageBoxModel model_;
};

}  // namespace window
