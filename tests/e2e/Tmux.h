// kormserv in a real terminal for end-to-end tests: a detached tmux session
// on a server of its own (socket korm-<pid>-<n>), keys sent with send-keys,
// the screen read back with capture-pane, plain or with its attributes.
//
// The destructor kills the tmux server, and with it the program and the
// pane's shell. Every wait polls the screen until a deadline. One thread.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/Workspace.h"

namespace e2e_test {

inline constexpr int kScreenWaitMs = 20'000;

// Display attributes of one screen cell, as bits.
enum CellAttribute : unsigned {
  kCellBold = 1u << 0,
  kCellDim = 1u << 1,
  kCellUnderline = 1u << 2,
  kCellReverse = 1u << 3,
};

// One screen line: its characters and, for each byte of `text`, the
// attributes it was drawn with.
struct StyledLine {
  std::string text;
  std::vector<unsigned> attributes;
};

// Splits capture-pane -e output into lines, following its SGR sequences
// (colours are skipped; other escape sequences are dropped).
std::vector<StyledLine> ParseStyledCapture(const std::string& captured);

class Tmux {
 public:
  Tmux();
  ~Tmux();
  Tmux(const Tmux&) = delete;
  Tmux& operator=(const Tmux&) = delete;

  // Starts `args` of kormserv in the workspace on a cols x rows terminal
  // from a shell, as an operator would; the shell writes the program's exit
  // status into the file "status" there. `args` may end in shell syntax
  // (a redirection, "& wait $!"); `shellPrefix` comes first on the shell's
  // line (variables for the program such as "TERM=dumb ", or "set -m; ").
  bool Start(const Workspace& ws, int cols, int rows, const std::string& args, const std::string& shellPrefix = "");
  // The program's process id (a child of the pane's shell), or 0.
  int ProgramPid() const;
  std::string Screen() const;
  std::vector<StyledLine> StyledScreen() const;
  // Key names as send-keys takes them ("Enter", "Tab", "M-k", ...).
  void Keys(const std::string& keys) const;
  // Literal text, no key names.
  void Text(const std::string& text) const;
  // Gives the terminal a new size, as an operator dragging its window does.
  void Resize(int cols, int rows) const;
  // A resize and keys in one go, so the resize's signal meets the keys.
  void ResizeWithKeys(int cols, int rows, const std::string& keys) const;
  // The program's exit status once it has ended, "" while it runs.
  std::string ExitStatus() const;

  // Each wait looks at the screen every 100 ms until `ok` or the deadline.
  bool WaitFor(const std::function<bool(const std::string&)>& ok, int ms = kScreenWaitMs) const;
  bool WaitForStyled(const std::function<bool(const std::vector<StyledLine>&)>& ok, int ms = kScreenWaitMs) const;
  bool WaitForText(const std::string& text, int ms = kScreenWaitMs) const;
  bool WaitForExit(int ms = kScreenWaitMs) const;

 private:
  static bool Poll(const std::function<bool()>& done, int ms);
  std::string Command() const;
  std::string socket_;
  std::filesystem::path workDir_;
  bool started_ = false;
};

bool Has(const std::string& screen, const std::string& text);
// The screen line holding `label` (empty when none).
std::string LineWith(const std::string& screen, const std::string& label);
// The word shown behind `label` on its line ("Average Ping:" 12), or
// nullopt.
std::optional<std::string> ValueOf(const std::string& screen, const std::string& label);

}  // namespace e2e_test
