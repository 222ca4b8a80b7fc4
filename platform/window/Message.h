// Messages of the window system: what the loop dispatches to a window
// (posted from any thread, or sent on the window thread) and what front ends
// make of keys and mouse buttons. Plain values.
#pragma once

#include <cstdint>
#include <functional>

namespace window {

// Identifies a created window; 0 is no window. A handle is never reused
// within one WindowSystem, so a message posted to a window that has gone is
// dropped, not delivered to a stranger.
using WindowHandle = uint32_t;

enum class MessageType {
  kCommand,           // id = command id (button, menu, IDOK, IDCANCEL)
  kNotify,            // id = control id, code = NotifyCode
  kTimer,             // id = timer id
  kShowWindow,        // code = 1 shown, 0 hidden
  kClose,             // close request (title-bar close, Alt+F4)
  kKeyDown,           // id = Key, code = KeyModifier bits
  kMouseDown,         // id = MouseButton, code = MouseFlag bits, x/y in the window
  kMouseDoubleClick,  // as kMouseDown
  kUser,              // id and param chosen by the application
  kCall,              // runs `call` on the window thread
  kQuit,              // ends the outermost modal loop, code = exit code
};

enum class NotifyCode {
  kItemChanged,  // list view: a row's selection changed
  kDoubleClick,  // list view: a row (or the empty part) was double-clicked
  kSelChange,    // combo box: the operator picked another item
};

// Results of dialogs and message boxes, and the standard command ids.
inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

// Key codes of KeyDown: printable characters are their byte value (32..126);
// the keys below use the control-character codes a terminal sends for them,
// the rest lie above 255.
enum Key : int {
  kKeyBackspace = 8,
  kKeyTab = 9,
  kKeyEnter = 13,
  kKeyEscape = 27,
  kKeyUp = 0x100,
  kKeyDown,
  kKeyLeft,
  kKeyRight,
  kKeyHome,
  kKeyEnd,
  kKeyPageUp,
  kKeyPageDown,
  kKeyInsert,
  kKeyDelete,
  kKeyF1,  // kKeyF1 + n - 1 is Fn
};

enum KeyModifier : int { kModNone = 0, kModShift = 1, kModCtrl = 2, kModAlt = 4 };

enum MouseButton : int { kMouseLeft = 0, kMouseRight = 1, kMouseMiddle = 2 };
enum MouseFlag : int { kMouseClient = 0, kMouseNonClient = 1 };

struct Message {
  MessageType type = MessageType::kUser;
  WindowHandle target = 0;  // filled in by posting and sending
  int id = 0;
  int code = 0;
  int64_t param = 0;
  int x = 0, y = 0;
  std::function<void()> call;  // MessageType::kCall only

  static Message Command(int commandId) { return Make(MessageType::kCommand, commandId); }
  static Message Notify(int controlId, NotifyCode c) {
    Message m = Make(MessageType::kNotify, controlId);
    m.code = static_cast<int>(c);
    return m;
  }
  static Message KeyDown(int key, int modifiers = kModNone) {
    Message m = Make(MessageType::kKeyDown, key);
    m.code = modifiers;
    return m;
  }
  static Message MouseDown(MouseButton button, int px, int py, int flags = kMouseClient) {
    Message m = Make(MessageType::kMouseDown, button);
    m.code = flags;
    m.x = px;
    m.y = py;
    return m;
  }
  static Message User(int userId, int64_t userParam = 0) {
    Message m = Make(MessageType::kUser, userId);
    m.param = userParam;
    return m;
  }
  static Message Call(std::function<void()> fn) {
    Message m = Make(MessageType::kCall, 0);
    m.call = std::move(fn);
    return m;
  }
  static Message Close() { return Make(MessageType::kClose, 0); }

 private:
  static Message Make(MessageType t, int messageId) {
    Message m;
    m.type = t;
    m.id = messageId;
    return m;
  }
};

}  // namespace window
