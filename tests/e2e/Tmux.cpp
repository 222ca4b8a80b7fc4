/*
 * Drives a tmux server of its own: each method builds a "tmux -L <socket>" command and runs it
 * through the shell, reading back stdout. Start opens a detached session named korm whose sh runs
 * kormserv, writes its exit status to "status" and then sleeps, so the pane outlives the program;
 * ExitStatus reads that file. The waits poll a fresh screen capture every 100 ms.
 * ParseStyledCapture turns capture-pane -e output into lines with one attribute mask per byte,
 * keeping SGR state across lines.
 */
#include "tests/e2e/Tmux.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

namespace e2e_test {
namespace {

std::string Quote(const std::string& s) {
  std::string q = "'";
  // Each ' becomes '\'' (close, escaped quote, reopen): it's gives 'it'\''s'. This lets Start
  // quote text twice.
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Returns stdout only, empty when popen fails; stderr is discarded and the exit status ignored.
std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
    pclose(p);
  }
  return out;
}

// Applies the parameters of one SGR sequence ("1;38;5;21", "0", "") to `attrs`.
void ApplySgr(const std::string& params, unsigned& attrs) {
  std::vector<std::string> fields;
  size_t at = 0;
  // At most 64 fields; empty parameters give an empty field, and an empty field counts as code 0,
  // a reset.
  for (int round = 0; round < 64; ++round) {
    const size_t end = params.find(';', at);
    fields.push_back(params.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  for (size_t i = 0; i < fields.size(); ++i) {
    const std::string& f = fields[i];
    // atoi stops at ':', so "4:3" falls under code 4; only "4:0" clears the underline.
    const int code = f.empty() ? 0 : std::atoi(f.c_str());
    switch (code) {
      case 0:
        attrs = 0;
        break;
      case 1:
        attrs |= kCellBold;
        break;
      case 2:
        attrs |= kCellDim;
        break;
      case 4:
        attrs = f == "4:0" ? attrs & ~kCellUnderline : attrs | kCellUnderline;
        break;
      case 7:
        attrs |= kCellReverse;
        break;
      case 22:
        attrs &= ~(kCellBold | kCellDim);
        break;
      case 24:
        attrs &= ~kCellUnderline;
        break;
      case 27:
        attrs &= ~kCellReverse;
        break;
      case 38:
      case 48:
      case 58:
        // Extended colours carry their own parameters: 5;n or 2;r;g;b.
        if (f.find(':') == std::string::npos && i + 1 < fields.size()) i += fields[i + 1] == "5" ? 2 : 4;
        break;
      default:
        break;  // plain colours and attributes no test looks at
    }
  }
}

}  // namespace

std::vector<StyledLine> ParseStyledCapture(const std::string& captured) {
  // Starts with one line so the text before the first newline has a place; attrs carry over
  // newlines.
  std::vector<StyledLine> lines(1);
  unsigned attrs = 0;
  for (size_t i = 0; i < captured.size();) {
    const char c = captured[i];
    if (c == '\n') {
      lines.emplace_back();
      ++i;
    } else if (c == '\033' && i + 1 < captured.size() && captured[i + 1] == '[') {
      size_t end = i + 2;
      while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7E)) ++end;
      // Only SGR ('m') changes attrs; other CSI sequences, such as cursor moves, are dropped. An
      // unterminated sequence ends the loop.
      if (end < captured.size() && captured[end] == 'm') ApplySgr(captured.substr(i + 2, end - i - 2), attrs);
      i = end + 1;
    } else if (c == '\033') {
      // Character set selections (ESC ( B) and other short sequences.
      i += i + 1 < captured.size() && (captured[i + 1] == '(' || captured[i + 1] == ')') ? 3 : 2;
    } else {
      lines.back().text += c;
      // A multi-byte UTF-8 character gets its attributes once per byte.
      lines.back().attributes.push_back(attrs);
      ++i;
    }
  }
  // Drops the empty line left by a trailing newline; an empty capture gives no lines.
  if (lines.back().text.empty()) lines.pop_back();
  return lines;
}

Tmux::Tmux() {
  static int counter = 0;
  // The pid keeps test processes apart, the counter the instances within one: the second in pid
  // 1234 is korm-1234-2.
  socket_ = "korm-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

Tmux::~Tmux() {
  // kill-server ends the session and the pane's processes with it.
  if (started_) Run(Command() + " kill-server");
}

std::string Tmux::Command() const { return "tmux -L " + socket_; }

bool Tmux::Start(const Workspace& ws, int cols, int rows, const std::string& args, const std::string& shellPrefix) {
  const std::string program = BinDir() + "/kormserv";
  const std::string inner =
      shellPrefix + "LANG=C.UTF-8 LC_ALL= " + Quote(program) + " " + args + "; echo $? > status; sleep 60";
  // -f /dev/null loads no user configuration; the inner line is quoted once for sh -c and once
  // more as tmux's single command argument.
  const std::string cmd = Command() + " -f /dev/null new-session -d -s korm -x " + std::to_string(cols) + " -y " +
                          std::to_string(rows) + " -c " + Quote(ws.Dir()) + " " + Quote("sh -c " + Quote(inner));
  started_ = std::system(cmd.c_str()) == 0;
  workDir_ = ws.Path();
  return started_;
}

int Tmux::ProgramPid() const {
  const std::string shell = Run(Command() + " display-message -p -t korm '#{pane_pid}'");
  // pane_pid is the shell; pgrep -x -P finds its child named exactly kormserv, and atoi of empty
  // output gives the documented 0.
  return std::atoi(Run("pgrep -x kormserv -P " + std::to_string(std::atoi(shell.c_str()))).c_str());
}

std::string Tmux::Screen() const { return Run(Command() + " capture-pane -p -t korm"); }

std::vector<StyledLine> Tmux::StyledScreen() const {
  return ParseStyledCapture(Run(Command() + " capture-pane -p -e -t korm"));
}

void Tmux::Keys(const std::string& keys) const { Run(Command() + " send-keys -t korm " + keys); }

void Tmux::Text(const std::string& text) const { Run(Command() + " send-keys -t korm -l " + Quote(text)); }

void Tmux::Resize(int cols, int rows) const {
  Run(Command() + " resize-window -t korm -x " + std::to_string(cols) + " -y " + std::to_string(rows));
}

void Tmux::ResizeWithKeys(int cols, int rows, const std::string& keys) const {
  // The shell turns "\\;" into \;, which passes a lone ";" to tmux as a command separator, so both
  // commands run in one invocation.
  Run(Command() + " resize-window -t korm -x " + std::to_string(cols) + " -y " + std::to_string(rows) +
      " \\; send-keys -t korm " + keys);
}

// Holds text such as "1\n"; it stays empty until the shell writes it.
std::string Tmux::ExitStatus() const { return ReadFile(workDir_ / "status"); }

bool Tmux::Poll(const std::function<bool()>& done, int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // done is checked before each sleep, so a met condition returns at once; ms <= 0 returns false
  // without calling it.
  while (std::chrono::steady_clock::now() < end) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

bool Tmux::WaitFor(const std::function<bool(const std::string&)>& ok, int ms) const {
  return Poll([&] { return ok(Screen()); }, ms);
}

bool Tmux::WaitForStyled(const std::function<bool(const std::vector<StyledLine>&)>& ok, int ms) const {
  return Poll([&] { return ok(StyledScreen()); }, ms);
}

bool Tmux::WaitForText(const std::string& text, int ms) const {
  return WaitFor([&](const std::string& s) { return Has(s, text); }, ms);
}

bool Tmux::WaitForExit(int ms) const {
  return Poll([&] { return !ExitStatus().empty(); }, ms);
}

bool Has(const std::string& screen, const std::string& text) { return screen.find(text) != std::string::npos; }

std::string LineWith(const std::string& screen, const std::string& label) {
  const size_t at = screen.find(label);
  if (at == std::string::npos) return {};
  // rfind from the label finds the newline before its line: for "ab\ncd X\nef" and "X", begin is 3
  // and end 7, giving "cd X".
  const size_t start = screen.rfind('\n', at);
  const size_t end = screen.find('\n', at);
  const size_t begin = start == std::string::npos ? 0 : start + 1;
  return screen.substr(begin, end == std::string::npos ? end : end - begin);
}

std::optional<std::string> ValueOf(const std::string& screen, const std::string& label) {
  const std::string line = LineWith(screen, label);
  if (line.empty()) return std::nullopt;
  // The value is the first whitespace-delimited word after the label: "Average Ping:   12 ms"
  // gives "12"; nothing after the label gives nullopt.
  std::istringstream rest(line.substr(line.find(label) + label.size()));
  std::string value;
  if (!(rest >> value)) return std::nullopt;
  return value;
}

}  // namespace e2e_test
