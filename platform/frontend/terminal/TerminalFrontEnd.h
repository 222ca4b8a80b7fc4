// The ncurses front end: draws the model's top-level windows (the resizable
// console dialog over the whole terminal, smaller dialogs and message boxes
// as centred boxes, picture pop-ups such as the splash from their bitmap)
// and turns keys and mouse clicks into model input. Every key and click is
// offered to WindowSystem::DispatchInput first; what the active window does
// not take is applied here: focus moves, list selection, editing of the
// input line with a command history, mnemonics, combo box choice.
//
// A stop signal acts as "Terminate Server" answered Yes. Used on the window
// thread (Wake excepted). The Screen is not owned and outlives this object.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "platform/os/StopSignals.h"
#include "platform/os/WakePipe.h"
#include "platform/frontend/terminal/BoxPainter.h"
#include "platform/frontend/terminal/CellLayout.h"
#include "platform/frontend/terminal/InputHistory.h"
#include "platform/frontend/terminal/KeyMap.h"
#include "platform/frontend/terminal/Painter.h"
#include "platform/frontend/terminal/Screen.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/Message.h"

namespace win {

class Dialog;
class ListView;
class WindowSystem;

struct TerminalConfig {
  int consoleInputId = 1018;  // the input line with the command history
  int terminateCommandId = 1049;
  platform::StopSignals* stopSignals = nullptr;  // not owned; installed by the caller
  size_t historySize = 100;
};

class TerminalFrontEnd : public FrontEnd {
 public:
  TerminalFrontEnd(WindowSystem& system, term::Screen& screen, TerminalConfig config);

  void Wait(int timeoutMs) override;
  void Wake() override { wake_.Wake(); }
  void Draw(WindowSystem& system) override;
  std::optional<int> AnswerMessageBox(const MessageBoxModel& box) override;

  // Input as it arrives from the terminal (public for tests that feed it).
  void ProcessKey(const term::MappedKey& key);
  // A click (or double click) at a screen cell.
  void ProcessClick(int x, int y, bool doubleClick, MouseButton button = kMouseLeft);

  // What a stop signal does: Terminate Server, and Yes to the question.
  void RequestStop();
  bool StopRequested() const { return stopRequested_; }
  const term::InputHistory& History() const { return history_; }

 private:
  enum class PlaceKind { FullDialog, BoxDialog, MessageBox, Picture };
  struct Placement {
    WindowHandle handle = 0;
    PlaceKind kind = PlaceKind::FullDialog;
    term::CellRect client;
    term::DialogLayout layout;
    term::MessageBoxView box;
  };

  void ReadInput();
  bool NextKey(int& code, bool& functionKey);
  void ReadMouse();
  const Placement* PlacementOf(const Window* window) const;

  void HandleDialogKey(Dialog& dialog, const term::MappedKey& key);
  bool HandleMnemonic(Dialog& dialog, int key);
  void MoveInList(ListView& list, int key, int visibleRows);
  void ClickDialog(Dialog& dialog, const Placement& place, int x, int y, bool doubleClick);

  void DrawDialog(term::Painter& painter, Dialog& dialog, bool full, bool active);
  void DrawPicture(term::Painter& painter, Window& window);
  const term::DialogLayout& LayoutFor(const Dialog& dialog, int cols, int rows);

  WindowSystem& system_;
  term::Screen& screen_;
  TerminalConfig config_;
  platform::WakePipe wake_;
  term::InputHistory history_;
  bool stopRequested_ = false;
  std::vector<Placement> placements_;  // from the last drawing, bottom first
  std::map<std::tuple<int, int, int>, term::DialogLayout> layouts_;  // by template id and size
};

}  // namespace win
