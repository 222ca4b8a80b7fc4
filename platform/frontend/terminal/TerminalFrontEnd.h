// The ncurses front end: draws the model's top-level windows (the resizable
// console dialog over the whole terminal, smaller dialogs and message boxes
// as centred boxes, picture pop-ups such as the splash from their bitmap)
// and turns keys and mouse clicks into model input. Every key and click is
// offered to WindowSystem::DispatchInput first; what the active window does
// not take is applied here: focus moves, list selection, editing of the
// input line with a command history, mnemonics, function keys for buttons
// without a letter, combo box lists, the mouse wheel. A key line at the
// bottom names the focused area's keys; F1 shows a help box with them all.
//
// A stop signal, and the end of the keyboard's stream (a closed terminal),
// act as "Terminate Server" answered Yes. Used on the window
// thread (Wake excepted). The Screen is not owned and outlives this object.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/os/StopSignals.h"
#include "platform/os/WakePipe.h"
#include "platform/frontend/terminal/BoxPainter.h"
#include "platform/frontend/terminal/CellLayout.h"
#include "platform/frontend/terminal/KeyMap.h"
#include "platform/frontend/terminal/Painter.h"
#include "platform/frontend/terminal/Screen.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/InputHistory.h"
#include "platform/window/Message.h"

namespace window {

class ComboBox;
class Control;
class Dialog;
class ListView;
class WindowSystem;

// F4 opens a combo box's list and closes it again, as on Windows.
inline constexpr int kComboListKey = kKeyF1 + 3;

// The item a letter marks among `count` items whose texts `textOf` gives:
// the next one after item `from` (-1: from the top) that starts with it
// (any case), or -1. Combo boxes and lists find their items so.
int FirstLetterMatch(int key, int from, int count, const std::function<std::string(int)>& textOf);
int ComboLetterMatch(const ComboBox& combo, int key, int from);

// A key of the key line and the help box: what to press and what it does.
struct KeyHint {
  std::string key;
  std::string action;
  int rank = 0;  // a narrow key line drops the highest ranks first
};

// Where the focus is, as the keys see it.
enum class KeyArea { kAnywhere, kInputLine, kOutput, kList, kCombo, kButton };
KeyArea AreaOf(const Control* focus, int consoleInputId);

// One row of the key table the key line and the help box are made from:
// the keys it names in an area, and what they do there. `presses` are the
// keys it stands for, as the handling receives them (tests press each).
struct KeyBinding {
  KeyArea area;
  std::string keys;      // as the help names them
  std::string help;      // what they do, for the help box
  std::string hint;      // the key line's word ("" for help only)
  std::string hintKeys;  // the key line's name of the keys
  int rank;              // on a narrow key line the highest go first
  std::vector<terminal::MappedKey> presses;
};
const std::vector<KeyBinding>& KeyTable();

// The ids name the program's controls (its resources); 0 names none.
struct TerminalConfig {
  int consoleInputId = 0;                        // the input line with the command history
  int terminateCommandId = 0;                    // the button a stop signal presses
  platform::StopSignals* stopSignals = nullptr;  // not owned; installed by the caller
  size_t historySize = 100;
  // Lines the help box (F1) adds after the keys, such as the console's
  // commands as far as the program knows them.
  std::vector<std::string> helpNotes;
  // The console's own commands, as lines for the help box (none: no section).
  std::function<std::vector<std::string>()> commandHelp;
  // Tables whose first column should fit this many cells when the terminal
  // has the room (e.g. a name and an address), by list id.
  std::map<int, int> firstColumnWishes;
  // Keys the program's own dialog handles (in its PreTranslateMessage): the
  // key line and the help box list them beside the front end's own.
  std::vector<KeyBinding> programKeys;
};

class TerminalFrontEnd : public FrontEnd {
 public:
  TerminalFrontEnd(WindowSystem& system, terminal::Screen& screen, TerminalConfig config);
  ~TerminalFrontEnd() override;

  void Wait(int timeoutMs) override;
  void Wake() override { wake_.Wake(); }
  void Draw(WindowSystem& system) override;
  std::optional<int> AnswerMessageBox(const MessageBoxModel& box) override;

  // Input as it arrives from the terminal (public for tests that feed it).
  void ProcessKey(const terminal::MappedKey& key);
  // A click (or double click) at a screen cell.
  void ProcessClick(int x, int y, bool doubleClick, MouseButton button = kMouseLeft);
  // The mouse wheel over a cell: `lines` > 0 scrolls down.
  void ProcessWheel(int x, int y, int lines);

  // The keys of the focused area and of the dialog's buttons, as the key
  // line names them; and every key, as the help box lists them.
  std::vector<KeyHint> KeyLine(Dialog& dialog) const;
  std::vector<std::string> HelpLines() const;
  bool HelpOpen() const { return helpOpen_; }

  // What a stop signal does: Terminate Server, and Yes to its question. A
  // window open over the console is closed first (a question in it answered
  // No); the console gets the stop when its loop next waits.
  void RequestStop();
  bool StopRequested() const { return stopRequested_; }
  const terminal::InputHistory& History() const { return history_; }

 private:
  enum class PlaceKind { kFullDialog, kBoxDialog, kMessageBox, kPicture };
  struct Placement {
    WindowHandle handle = 0;
    PlaceKind kind = PlaceKind::kFullDialog;
    terminal::CellRect client;
    terminal::DialogLayout layout;
    terminal::MessageBoxView box;
  };

  // Takes every key ready; whether there was any.
  bool ReadInput();
  // Takes a requested stop one step on: Terminate Server to the console, or
  // Close to the window over it. Whether it did anything.
  bool DeliverStop();
  bool NextKey(int& code, bool& functionKey);
  void ReadMouse();
  const Placement* PlacementOf(const Window* window) const;

  void HandleDialogKey(Dialog& dialog, const terminal::MappedKey& key);
  bool HandleMnemonic(Dialog& dialog, const terminal::MappedKey& key);
  // Rows of `list` shown whole as last drawn (a default before the first drawing).
  int ListRows(const Dialog& dialog, const ListView& list) const;
  void MoveInList(ListView& list, int key, int visibleRows);
  void ClickDialog(Dialog& dialog, const Placement& place, int x, int y, bool doubleClick);

  void DrawDialog(terminal::Painter& painter, Dialog& dialog, bool full, bool active);
  void DrawKeyLine(terminal::Painter& painter, Dialog& dialog);
  void DrawHelp(terminal::Painter& painter);
  void DrawComboList(terminal::Painter& painter);
  // The buttons function keys press, by key number: the stop button has
  // F10, other buttons without a letter F2 to F9 in tab order.
  std::map<int, Control*> ButtonKeys(const Dialog& dialog) const;
  bool HandleHelpKey(const terminal::MappedKey& key);
  // Cells of the prompt drawn before the console's input line `width` cells
  // wide (0 for other controls, and for a line too narrow to keep a cell).
  int PromptCells(const Control& control, int width) const;
  bool HandleComboListKey(const terminal::MappedKey& key);
  void OpenComboList(Dialog& dialog, ComboBox& combo);
  bool ClickComboList(int x, int y);
  void DrawPicture(terminal::Painter& painter, Window& window);
  const terminal::DialogLayout& LayoutFor(const Dialog& dialog, int cols, int rows);

  WindowSystem& system_;
  terminal::Screen& screen_;
  TerminalConfig config_;
  platform::WakePipe wake_;
  terminal::InputHistory history_;
  bool stopRequested_ = false;
  bool stopPending_ = false;        // requested, not yet taken to the console
  bool terminating_ = false;        // Terminate Server is being sent for a stop
  WindowHandle closedForStop_ = 0;  // the window a pending stop closed last
  bool inputEnded_ = false;         // the keyboard's stream is at its end
  bool helpOpen_ = false;
  int helpTop_ = 0;
  int helpRows_ = 1;  // lines the help box showed when last drawn
  // The open list of a combo box: its dialog, its id, the row marked.
  WindowHandle comboDialog_ = 0;
  int comboId_ = 0;
  int comboRow_ = 0;
  int comboTop_ = 0;
  terminal::CellRect comboList_;       // where it was drawn
  std::vector<Placement> placements_;  // from the last drawing, bottom first
  // By template id, size and the widths wished for.
  std::map<std::tuple<int, int, int, std::vector<int>>, terminal::DialogLayout> layouts_;
};

}  // namespace window
