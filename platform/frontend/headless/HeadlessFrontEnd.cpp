/*
 * Drives the window system from streams instead of a screen. Wait blocks on the wake pipe and the
 * stop signals, and also on the input descriptor while the console dialog is the active modal
 * window. A stop goes to RequestStop, and input goes to ReadInput. ReadInput splits the bytes into
 * lines, and SubmitLine types each one into the console's input edit and presses the default
 * button. OnWindowCreated hooks the first dialog that has a console output edit, and OnAppend
 * turns that edit's appends into lines on the output stream. OnWindowDestroyed unhooks the dialog
 * and flushes any unfinished line. Draw turns changes in the player list into join and leave lines
 * through players_.
 */
#include "platform/frontend/headless/HeadlessFrontEnd.h"

#include <chrono>
#include <csignal>
#include <utility>
#include <vector>

#include "platform/os/EventWait.h"
#include "platform/os/StandardStreams.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/ListView.h"
#include "platform/window/MessageBox.h"
#include "platform/window/Sanitize.h"
#include "platform/window/WindowSystem.h"

namespace window {
namespace {

// Names the common stop signals. Any other signal, or one the platform does not define, shows as
// "signal N".
std::string SignalName(int signal) {
  switch (signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
#ifdef SIGHUP
    case SIGHUP:
      return "SIGHUP";
#endif
#ifdef SIGQUIT
    case SIGQUIT:
      return "SIGQUIT";
#endif
    default:
      return "signal " + std::to_string(signal);
  }
}

}  // namespace

HeadlessFrontEnd::HeadlessFrontEnd(WindowSystem& system, HeadlessConfig config) : system_(system), config_(config) {}

// Clears the observer because its lambda captures this, so the edit must not call into this object
// after destruction.
HeadlessFrontEnd::~HeadlessFrontEnd() {
  if (console_) {
    if (auto* d = dynamic_cast<Dialog*>(console_)) {
      if (auto* out = d->GetDlgItem<Edit>(config_.consoleOutputId)) out->SetAppendObserver(nullptr);
    }
  }
}

void HeadlessFrontEnd::Wait(int timeoutMs) {
  // Input is read only while the console window runs its own loop, so a
  // line never lands in a window that is not waiting for one.
  Dialog* console = ConsoleDialog();
  const bool readInput = !inputEnded_ && config_.inputFd >= 0 && console && system_.ActiveModalWindow() == console;
  const platform::WaitOutcome woke = platform::WaitForEvents(
      wake_, config_.stopSignals, readInput ? config_.inputFd : -1, std::chrono::milliseconds(timeoutMs));
  if (woke.stop) RequestStop(woke.signal);
  if (woke.input) ReadInput();
}

// onStopRequested and the error line fire only on the first request, while every call repeats the
// close step. If the console is the active modal window and has the terminate button, that command
// is sent. Otherwise the active modal window, if there is one, gets a close message.
void HeadlessFrontEnd::RequestStop(int signal) {
  if (!stopRequested_ && config_.onStopRequested) config_.onStopRequested();
  if (!stopRequested_ && signal != 0) WriteAll(config_.errorFd, "kormserv: stopping: " + SignalName(signal) + "\n");
  stopRequested_ = true;
  Window* active = system_.ActiveModalWindow();
  Dialog* console = ConsoleDialog();
  if (console && active == console && console->GetDlgItem(config_.terminateCommandId)) {
    console->SendMessage(Message::Command(config_.terminateCommandId));
  } else if (active) {
    active->SendMessage(Message::Close());
  }
}

// Walks the text one LF at a time, dropping a trailing CR and skipping empty parts. The first part
// goes on the caption's line, and later parts go on indented lines. For example, caption "Error"
// with text "Failed\r\n\r\nNo room" gives "Error: Failed\n  No room". Empty text leaves "Error:"
// alone.
std::string MessageBoxLines(const MessageBoxModel& box, Charset charset) {
  std::string line = ShowText(box.caption, charset) + ":";
  std::string_view rest = box.text;
  for (bool first = true; first || !rest.empty(); first = false) {
    const size_t nl = rest.find('\n');
    std::string_view part = rest.substr(0, nl);
    if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
    if (!part.empty()) line += (first ? " " : "\n  ") + ShowText(part, charset);
    rest = nl == std::string_view::npos ? std::string_view() : rest.substr(nl + 1);
  }
  return line;
}

std::optional<int> HeadlessFrontEnd::AnswerMessageBox(const MessageBoxModel& box) {
  // The only question is the stop's: after a stop request the request
  // itself was told, and the question would only read as one left open.
  if (box.IsYesNo() && stopRequested_) return IDYES;
  std::string line = MessageBoxLines(box, config_.charset);
  if (box.IsYesNo()) line += " [answered No: no operator to confirm]";
  WriteAll(config_.errorFd, line + "\n");
  return box.IsYesNo() ? IDNO : IDOK;
}

// Only the first dialog with an output edit becomes console_. Later dialogs are ignored while it
// is hooked.
void HeadlessFrontEnd::OnWindowCreated(Window& window) {
  auto* dialog = dynamic_cast<Dialog*>(&window);
  if (!dialog || console_) return;
  auto* out = dialog->GetDlgItem<Edit>(config_.consoleOutputId);
  if (!out) return;
  console_ = dialog;
  out->SetAppendObserver([this](std::string_view text) { OnAppend(text); });
}

void HeadlessFrontEnd::OnWindowDestroyed(Window& window) {
  if (&window != console_) return;
  if (auto* out = static_cast<Dialog&>(window).GetDlgItem<Edit>(config_.consoleOutputId)) {
    out->SetAppendObserver(nullptr);
  }
  if (!pendingOut_.empty()) {
    OnAppend("\r\n");  // the last, unfinished line still belongs to the log
  }
  console_ = nullptr;
}

// Text collects in pendingOut_ until a CR LF. Each complete line goes out decoded and ended with
// an LF, and the rest stays in the buffer. For example, appending "ab" and then "c\r\nd" prints
// "abc" and keeps "d". The line observer runs only after the write, on copies of the lines, so
// output it causes comes after these lines.
void HeadlessFrontEnd::OnAppend(std::string_view text) {
  pendingOut_.append(text);
  size_t start = 0;
  std::string out;
  std::vector<std::string> lines;  // for the line observer, which may print more
  for (size_t end; (end = pendingOut_.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string_view line = std::string_view(pendingOut_).substr(start, end - start);
    out += ShowText(line, config_.charset);
    out += '\n';
    if (config_.onConsoleLine) lines.emplace_back(line);
  }
  pendingOut_.erase(0, start);
  if (!out.empty()) WriteAll(config_.outputFd, out);
  for (const std::string& line : lines) config_.onConsoleLine(line);
}

// A negative read is left for the next wake. Zero means end of input: inputEnded_ stops Wait from
// polling the descriptor again, and any last line without a line end is still submitted.
void HeadlessFrontEnd::ReadInput() {
  char buffer[4096];
  const long n = platform::ReadInput(config_.inputFd, buffer, sizeof buffer);
  if (n < 0) return;
  if (n == 0) {
    inputEnded_ = true;
    if (config_.inputIsTerminal) {
      WriteAll(config_.errorFd,
               "kormserv: end of input: commands are no longer read; the server runs on until it is stopped\n");
    }
    if (!pendingIn_.empty()) SubmitLine(std::exchange(pendingIn_, {}));
    return;
  }
  for (long i = 0; i < n; ++i) {
    const char c = buffer[i];
    // A line end submits the gathered line, unless that text is the tail of a line already cut at
    // the bound.
    if (c == '\n') {
      if (!discardingIn_) SubmitLine(std::exchange(pendingIn_, {}));
      pendingIn_.clear();
      discardingIn_ = false;
    } else if (pendingIn_.size() < config_.maxInputLine) {
      pendingIn_.push_back(c);
    } else {
      // An over-long line is sent cut at the bound; the rest is dropped.
      SubmitLine(std::exchange(pendingIn_, {}));
      discardingIn_ = true;
    }
  }
}

// Strips the CR left by CR LF input. Nothing happens without a console dialog and its input edit.
// The command is sent only when the default button exists and is enabled; otherwise the text just
// stays in the edit.
void HeadlessFrontEnd::SubmitLine(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  Dialog* dialog = ConsoleDialog();
  if (!dialog) return;
  auto* input = dialog->GetDlgItem<Edit>(config_.consoleInputId);
  if (!input) return;
  // Typing would stop at the input's limit; a line read whole is cut there,
  // and the operator told so, or the end of the command would go unnoticed.
  const int limit = input->GetLimitText();
  if (limit > 0 && line.size() > static_cast<size_t>(limit)) {
    WriteAll(config_.errorFd, "kormserv: warning: a command holds at most " + std::to_string(limit) +
                                  " characters; the rest of the line was dropped: \"" +
                                  ShowText(std::string_view(line).substr(static_cast<size_t>(limit)), config_.charset) +
                                  "\"\n");
    line.resize(static_cast<size_t>(limit));
  }
  input->SetWindowText(line);
  input->MoveCaret(input->GetTextLength());
  const int defaultId = dialog->GetDefaultButtonId();
  Control* button = dialog->GetDlgItem(defaultId);
  if (button && button->IsEnabled()) dialog->SendMessage(Message::Command(defaultId));
}

// Reads the rows afresh on each call. players_ compares them with the rows it saw before, so only
// joins and leaves are printed.
void HeadlessFrontEnd::Draw(WindowSystem&) {
  Dialog* dialog = ConsoleDialog();
  auto* list = dialog && config_.playerListId != 0 ? dialog->GetDlgItem<ListView>(config_.playerListId) : nullptr;
  if (!list) return;
  std::vector<PlayerLines::Row> rows;
  for (int row = 0; row < list->GetItemCount(); ++row)
    rows.push_back({list->GetItemData(row), list->GetItemText(row, 0)});
  std::string out;
  for (const std::string& line : players_.Update(rows)) out += ShowText(line, config_.charset) + "\n";
  if (!out.empty()) WriteAll(config_.outputFd, out);
}

// Before a console is hooked, this searches the z-order from its end for a dialog that has an
// input edit.
Dialog* HeadlessFrontEnd::ConsoleDialog() const {
  if (console_) return static_cast<Dialog*>(console_);
  for (auto it = system_.ZOrder().rbegin(); it != system_.ZOrder().rend(); ++it) {
    auto* d = dynamic_cast<Dialog*>(*it);
    if (d && d->GetDlgItem<Edit>(config_.consoleInputId)) return d;
  }
  return nullptr;
}

void HeadlessFrontEnd::WriteAll(int fd, std::string_view text) {
  // Nowhere to report a broken output stream.
  (void)platform::WriteAll(fd, text);
}

}  // namespace window
