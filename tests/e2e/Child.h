// A child process for end-to-end tests: started with fork/exec in a working
// folder of its own, with pipes on its standard input, output and error.
//
// Every wait is bounded by a deadline and by a count of rounds. The
// destructor kills a child that still runs (SIGKILL) and reaps it, so no test
// leaves a process behind whatever assertion ended it. One thread only.
#pragma once

#include <sys/types.h>

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace e2e_test {

class Child {
 public:
  struct Launch {
    std::string program;            // absolute path
    std::vector<std::string> args;  // without argv[0]
    std::string workDir;            // empty: the test's own
    // Added to (or replacing in) the test's environment. Variables of the
    // stand-in engine (KORMSIM_*) and of a service manager (NOTIFY_SOCKET,
    // WATCHDOG_*) are never inherited, only set from here.
    std::vector<std::pair<std::string, std::string>> env;
  };
  enum class Stream { kOut, kErr };

  explicit Child(const Launch& launch);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // Writes `line` and a line feed to the child's standard input.
  bool WriteLine(std::string_view line);
  void CloseInput();
  // Stops reading the child's standard output and closes the pipe's read
  // end: its next write there finds no reader (EPIPE, or SIGPIPE).
  void CloseOutput();

  // Reads whatever the pipes hold, waiting at most `timeoutMs` for the first
  // byte. Complete lines (line feed removed) collect in Lines().
  void Pump(int timeoutMs);
  const std::vector<std::string>& Lines(Stream stream) const {
    return stream == Stream::kOut ? out_.lines : err_.lines;
  }
  // Index of the first line at or after `from` that `match` accepts.
  std::optional<size_t> Find(Stream stream, const std::function<bool(const std::string&)>& match,
                             size_t from = 0) const;
  std::optional<size_t> FindExact(Stream stream, std::string_view text, size_t from = 0) const;
  // Pumps until a line at or after `from` equals `text`, or `timeoutMs` ends.
  std::optional<size_t> WaitForLine(Stream stream, std::string_view text, int timeoutMs, size_t from = 0);
  std::optional<size_t> WaitForLine(Stream stream, const std::function<bool(const std::string&)>& match, int timeoutMs,
                                    size_t from = 0);

  void Signal(int signal) const;
  // The exit status (128 + n after signal n) once the child has ended within
  // `timeoutMs`, pumping its output meanwhile; nullopt while it still runs.
  std::optional<int> Wait(int timeoutMs);
  std::optional<int> ExitStatus() const { return status_; }

  // Both streams as text, for failure messages.
  std::string Transcript() const;

 private:
  struct Pipe {
    int fd = -1;
    std::string partial;
    std::vector<std::string> lines;
  };
  bool ReadSome(Pipe& pipe);
  bool Reap();

  pid_t pid_ = -1;
  int in_ = -1;
  Pipe out_, err_;
  std::optional<int> status_;
};

// Pumps every child in `children` until `done` holds or `timeoutMs` ends;
// returns whether `done` held.
bool WaitUntil(std::initializer_list<Child*> children, const std::function<bool()>& done, int timeoutMs);
bool WaitUntil(const std::vector<Child*>& children, const std::function<bool()>& done, int timeoutMs);

}  // namespace e2e_test
