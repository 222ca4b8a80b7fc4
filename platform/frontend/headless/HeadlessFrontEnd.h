// The stream front end: no drawing. Lines appended to the console output
// edit go to the output stream, one line per console line; lines read from
// the input stream are typed into the console input edit and sent with the
// default button; a stop signal acts as "Terminate Server" answered Yes;
// message boxes become their text on the error stream; players joining and
// leaving get a line of their own. Every text written
// is decoded from the game's code page as Sanitize.h describes, so nothing
// from outside (nor the echo of a typed command) can drive a terminal.
//
// Used on the window thread (Wake excepted). It owns none of the descriptors
// it is given; it stops reading input at its end and never spins.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/os/StopSignals.h"
#include "platform/os/WakePipe.h"
#include "platform/frontend/headless/PlayerLines.h"
#include "platform/window/FrontEnd.h"
#include "platform/window/Message.h"
#include "platform/window/Sanitize.h"

namespace window {

class Dialog;
class WindowSystem;
struct MessageBoxModel;

// A message box as lines of text: "caption: text", each further line of the
// text (a reason below the message) on a line of its own, indented; no line
// end after the last. Decoded from the game's code page as ShowText does.
std::string MessageBoxLines(const MessageBoxModel& box, Charset charset);

// The ids name the program's controls (its resources); 0 names none.
struct HeadlessConfig {
  int consoleOutputId = 0;     // multi-line edit whose appends are printed
  int consoleInputId = 0;      // edit that receives input lines
  int terminateCommandId = 0;  // the button a stop signal presses
  int inputFd = 0;
  int outputFd = 1;
  int errorFd = 2;
  platform::StopSignals* stopSignals = nullptr;  // not owned; installed by the caller
  // What outside text (Windows-1252) is decoded to on both streams.
  Charset charset = Charset::kUtf8;
  size_t maxInputLine = 4096;  // longer input lines are cut here
  // Told each console line (its own bytes, no line end) once it is written.
  std::function<void(std::string_view)> onConsoleLine;
  // Told when a stop signal came, before the stop runs.
  std::function<void()> onStopRequested;
  // Input from a terminal ends when the operator types Ctrl+D (Ctrl+Z on
  // Windows), which is told on the error stream; the end of a pipe or file
  // is no news.
  bool inputIsTerminal = false;
  // The list whose rows are the players: item data the client id, the
  // first column the name (then the address). Each player who joins, once
  // the name is known, and who leaves, gets a line on the output stream.
  int playerListId = 0;
};

class HeadlessFrontEnd : public FrontEnd {
 public:
  HeadlessFrontEnd(WindowSystem& system, HeadlessConfig config);
  ~HeadlessFrontEnd() override;

  void Wait(int timeoutMs) override;
  void Wake() override { wake_.Wake(); }
  std::optional<int> AnswerMessageBox(const MessageBoxModel& box) override;
  void OnWindowCreated(Window& window) override;
  void OnWindowDestroyed(Window& window) override;

  // What a stop signal does: Terminate Server, and Yes to the question,
  // which is not shown. `signal`, when not 0, is named on the error stream.
  void RequestStop(int signal = 0);
  // Joins and leaves seen in the player list since the last call.
  void Draw(WindowSystem& system) override;
  bool StopRequested() const { return stopRequested_; }
  bool InputEnded() const { return inputEnded_; }

 private:
  void OnAppend(std::string_view text);
  void ReadInput();
  void SubmitLine(std::string line);
  Dialog* ConsoleDialog() const;
  void WriteAll(int fd, std::string_view text);

  WindowSystem& system_;
  HeadlessConfig config_;
  platform::WakePipe wake_;
  std::string pendingOut_;  // console text after the last CR LF
  std::string pendingIn_;   // input after the last line feed
  bool discardingIn_ = false;
  bool inputEnded_ = false;
  bool stopRequested_ = false;
  Window* console_ = nullptr;  // the dialog whose output edit is observed
  PlayerLines players_;
};

}  // namespace window
