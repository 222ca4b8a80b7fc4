/*
 * Builds and runs message boxes. MakeMessageBoxModel turns the flags into a button list and a
 * first focus. MessageBox first offers that model to the front end; if the front end gives no
 * answer, it creates a MessageBoxWindow and runs it in a nested modal loop that waits out a
 * pending quit. The window turns keys and clicks into Answer calls, which end the loop only for an
 * id the box actually shows. Any loop result that is not a real answer becomes the Escape answer.
 */
#include "platform/window/MessageBox.h"

#include <algorithm>
#include <cctype>

#include "platform/window/WindowSystem.h"

namespace window {

MessageBoxIcon MessageBoxModel::Icon() const {
  // Error is tested first, so a box that sets both icon flags shows the error icon.
  if (flags & kMbIconError) return MessageBoxIcon::kError;
  if (flags & kMbIconQuestion) return MessageBoxIcon::kQuestion;
  return MessageBoxIcon::kNone;
}

MessageBoxModel MakeMessageBoxModel(std::string_view text, std::string_view caption, unsigned flags) {
  MessageBoxModel m;
  m.text = text;
  m.caption = caption;
  m.flags = flags;
  m.buttons = m.IsYesNo() ? std::vector<int>{IDYES, IDNO} : std::vector<int>{IDOK};
  // The second-button flag moves the focus only when a second button exists; on an OK box it is
  // ignored and the focus stays at index 0.
  m.focusedButton = (flags & kMbDefButton2) != 0 && m.buttons.size() > 1 ? 1 : 0;
  return m;
}

std::string_view ButtonCaption(int id) {
  switch (id) {
    case IDOK:
      return "OK";
    case IDCANCEL:
      return "Cancel";
    case IDYES:
      return "Yes";
    case IDNO:
      return "No";
    default:
      return "";
  }
}

int MessageBox(WindowSystem& system, Window* owner, std::string_view text, std::string_view caption, unsigned flags) {
  MessageBoxModel model = MakeMessageBoxModel(text, caption, flags);
  if (FrontEnd* fe = system.GetFrontEnd()) {
    if (std::optional<int> answer = fe->AnswerMessageBox(model)) return *answer;
  }
  // Read before the model is moved into the box; it is also the answer when the window cannot be
  // created.
  const int fallback = model.EscapeAnswer();
  MessageBoxWindow box(system, std::move(model));
  box.SetOwner(owner);
  if (!box.Create()) return fallback;
  box.ShowWindow(true);
  // A box is answered even when the program is already closing (the fatal
  // error routine posts the quit before the next box is shown).
  const int result = system.RunModal(box, WindowSystem::QuitPolicy::kWaits);
  box.Destroy();
  // Only an answer counts; anything else gets the Escape answer.
  return result == IDOK || result == IDYES || result == IDNO ? result : fallback;
}

MessageBoxWindow::MessageBoxWindow(WindowSystem& system, MessageBoxModel model)
    : Window(system, WindowKind::kMessageBox), model_(std::move(model)) {
  SetWindowText(model_.caption);
}

void MessageBoxWindow::Answer(int id) {
  // Ids not on this box are ignored, so Alt+N on an OK box or Alt+O on a Yes/No box leaves it
  // open.
  if (std::find(model_.buttons.begin(), model_.buttons.end(), id) == model_.buttons.end()) return;
  System().EndModal(*this, id);
}

void MessageBoxWindow::FocusButton(int index) {
  const int n = static_cast<int>(model_.buttons.size());
  // Wraps in both directions: with two buttons, index -1 becomes 1 and index 2 becomes 0.
  const int next = ((index % n) + n) % n;
  if (next == model_.focusedButton) return;
  model_.focusedButton = next;
  Invalidate();
}

bool MessageBoxWindow::PreTranslateMessage(const Message& msg) {
  if (msg.type != MessageType::kKeyDown) return false;
  const int key = msg.id;
  // While Alt is held, every key is consumed, even one that matches no button.
  if ((msg.code & kModAlt) != 0) {
    // Key codes from 0x100 up are compared unchanged, since tolower takes only byte values.
    switch (key < 128 ? std::tolower(key) : key) {
      case 'y':
        Answer(IDYES);
        break;
      case 'n':
        Answer(IDNO);
        break;
      case 'o':
        Answer(IDOK);
        break;
      default:
        break;
    }
    return true;
  }
  switch (key) {
    case kKeyEscape:
      Answer(model_.EscapeAnswer());
      return true;
    case kKeyEnter:
      Answer(model_.buttons[static_cast<size_t>(model_.focusedButton)]);
      return true;
    case kKeyTab:
    case kKeyRight:
    case kKeyDown:
      // Shift reverses Tab and the forward arrows, so Shift+Tab steps to the previous button.
      FocusButton(model_.focusedButton + ((msg.code & kModShift) ? -1 : 1));
      return true;
    case kKeyLeft:
    case kKeyUp:
      FocusButton(model_.focusedButton - 1);
      return true;
    default:
      return true;  // a box takes all keys while it is up
  }
}

}  // namespace window
