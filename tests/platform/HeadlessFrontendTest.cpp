// The headless front end over real pipes: console lines to the output
// stream, input lines sent as with Enter, a stop signal answered Yes, and
// message boxes written to the error stream.

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>

#include "platform/os/StopSignals.h"
#include "platform/frontend/headless/HeadlessFrontEnd.h"
#include "platform/window/Dialog.h"
#include "platform/window/Edit.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"

namespace platform_test {

namespace {

using namespace window;

struct Pipe {
  int fd[2] = {-1, -1};
  Pipe() {
    EXPECT_EQ(pipe(fd), 0);
    fcntl(fd[0], F_SETFL, O_NONBLOCK);
  }
  ~Pipe() {
    CloseWrite();
    close(fd[0]);
  }
  void CloseWrite() {
    if (fd[1] >= 0) close(fd[1]);
    fd[1] = -1;
  }
  void Write(const std::string& s) { ASSERT_EQ(write(fd[1], s.data(), s.size()), static_cast<ssize_t>(s.size())); }
  std::string ReadAll() {
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(fd[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
    return out;
  }
};

DialogTemplate ConsoleTemplate() {
  DialogTemplate t;
  t.id = res::kIddServer;
  t.controls = {
      {res::kIdcConsole, ControlKind::kEdit, "", 0, 0, 473, 52, kStyleMultiLine | kStyleReadOnly},
      {res::kIdcConsoleInput, ControlKind::kEdit, "", 0, 0, 355, 12, kStyleTabStop},
      {res::kIdcTerminate, ControlKind::kButton, "Terminate Server", 0, 0, 70, 12, kStyleTabStop},
      {res::kIdcSend, ControlKind::kButton, "*Send*", 0, 0, 35, 8, kStyleDefaultButton | kStyleHidden},
  };
  return t;
}

// The ids the program hands the front end (app/HeadlessMode.cpp).
HeadlessConfig ConsoleConfig() {
  HeadlessConfig config;
  config.consoleOutputId = res::kIdcConsole;
  config.consoleInputId = res::kIdcConsoleInput;
  config.terminateCommandId = res::kIdcTerminate;
  return config;
}

// A console window in miniature: prints, echoes sent input, asks before
// stopping, and raises a stop signal once its input has ended.
class Console : public Dialog {
 public:
  Console(WindowSystem& s, HeadlessFrontEnd*& fe) : Dialog(s, ConsoleTemplate()), fe_(fe) {}
  bool raised = false;
  int inputLimit = 0;  // the input line's limit, as the program's window sets it

 protected:
  bool OnInitDialog() override {
    GetDlgItem<Edit>(res::kIdcConsoleInput)->SetLimitText(inputLimit);
    Print("Server is running.");
    Print("evil \x1b[31mred");
    SetTimer(0, 5);
    return Dialog::OnInitDialog();
  }
  void OnTimer(int) override {
    if (fe_->InputEnded() && !raised) {
      raised = true;
      std::raise(SIGTERM);
    }
  }
  void OnCommand(int id) override {
    auto* input = GetDlgItem<Edit>(res::kIdcConsoleInput);
    if (id == res::kIdcSend) {
      Print("<< " + input->GetText(119) + " >>");
      input->SetWindowText("");
    } else if (id == res::kIdcTerminate) {
      OnCancel();
    } else {
      Dialog::OnCommand(id);
    }
  }
  void OnCancel() override {
    if (MessageBox(System(), this, "Are you sure?", "Caption", kMbYesNo | kMbIconQuestion) == IDYES) {
      EndDialog(IDCANCEL);
    }
  }

 private:
  void Print(const std::string& text) {
    auto* out = GetDlgItem<Edit>(res::kIdcConsole);
    out->SetSel(out->GetTextLength(), out->GetTextLength());
    out->ReplaceSel(text + "\r\n");
  }
  HeadlessFrontEnd*& fe_;
};

// The console run over pipes with stop signals installed: `config` may be
// changed before Run, which types the input, ends it and runs the console
// until it closes.
struct PipedConsole {
  Pipe in, out, err;
  platform::StopSignals signals;
  WindowSystem system;
  HeadlessConfig config = ConsoleConfig();
  std::optional<HeadlessFrontEnd> fe;  // after `system`: it goes first

  PipedConsole() {
    EXPECT_TRUE(signals.Install());
    config.inputFd = in.fd[0];
    config.outputFd = out.fd[1];
    config.errorFd = err.fd[1];
    config.stopSignals = &signals;
  }
  // The console's answer; `raised` tells whether it raised the stop signal.
  int Run(const std::string& input, int inputLimit = 0, bool* raised = nullptr) {
    fe.emplace(system, config);
    system.SetFrontEnd(&*fe);
    in.Write(input);
    in.CloseWrite();
    HeadlessFrontEnd* fePtr = &*fe;
    Console console(system, fePtr);
    console.inputLimit = inputLimit;
    const int answer = console.DoModal();
    if (raised != nullptr) *raised = console.raised;
    return answer;
  }
};

TEST(Headless, LinesInAndOutAndStopBySignal) {
  PipedConsole run;
  run.config.maxInputLine = 8;
  bool raised = false;
  EXPECT_EQ(run.Run("status\r\n0123456789abc\n\nlast", 0, &raised), IDCANCEL);
  EXPECT_TRUE(raised);
  EXPECT_TRUE(run.fe->StopRequested());

  EXPECT_EQ(run.out.ReadAll(),
            "Server is running.\n"
            "evil ^[[31mred\n"
            "<< status >>\n"
            "<< 01234567 >>\n"  // cut at the bound, the rest of that line dropped
            "<<  >>\n"
            "<< last >>\n");
  // The stop is told by its signal's name; the question it answers is not
  // shown, or it would read as one left open.
  EXPECT_EQ(run.err.ReadAll(), "kormserv: stopping: SIGTERM\n");
}

// The end of input typed at a terminal (Ctrl+D) is told; the server runs on.
// The end of a pipe or file is no news.
TEST(Headless, TheEndOfInputAtATerminalIsTold) {
  for (const bool terminal : {true, false}) {
    SCOPED_TRACE(terminal ? "terminal" : "pipe");
    PipedConsole run;
    run.config.inputIsTerminal = terminal;
    EXPECT_EQ(run.Run("status\n"), IDCANCEL);
    EXPECT_EQ(run.err.ReadAll(),
              std::string(terminal ? "kormserv: end of input: commands are no longer read; the server runs on until "
                                     "it is stopped\n"
                                   : "") +
                  "kormserv: stopping: SIGTERM\n");
  }
}

// A line longer than the input line takes is sent cut where typing would
// stop, and the operator is told what was dropped.
TEST(Headless, ALineLongerThanTheInputTakesIsCutWithAWarning) {
  PipedConsole run;
  EXPECT_EQ(run.Run("say hi there\r\nsay 1\nsay 12\n", 5), IDCANCEL);
  EXPECT_EQ(run.out.ReadAll(), "Server is running.\nevil ^[[31mred\n<< say h >>\n<< say 1 >>\n<< say 1 >>\n");
  const std::string errors = run.err.ReadAll();
  EXPECT_EQ(errors.find("kormserv: warning: a command holds at most 5 characters; the rest of the line was dropped: "
                        "\"i there\"\n"),
            0u)
      << errors;
  EXPECT_NE(errors.find("the rest of the line was dropped: \"2\"\n"), std::string::npos) << errors;
  EXPECT_EQ(errors.find("\"1\""), std::string::npos) << "a line that fits is sent whole:\n" << errors;
}

TEST(Headless, MessageBoxesGoToTheErrorStream) {
  Pipe out, err;
  WindowSystem system;
  HeadlessConfig config = ConsoleConfig();
  config.inputFd = -1;
  config.outputFd = out.fd[1];
  config.errorFd = err.fd[1];
  HeadlessFrontEnd fe(system, config);
  system.SetFrontEnd(&fe);
  EXPECT_EQ(MessageBox(system, nullptr, "ERROR - Out of\x1b memory.", "KORMServ", kMbOk | kMbIconError), IDOK);
  // A reason below the message: each line its own, no line break escaped.
  EXPECT_EQ(MessageBox(system, nullptr, "ERROR - Unable to host the game.\n\nport 27888 in use\r\nby \xf6", "KORMServ",
                       kMbOk | kMbIconError),
            IDOK);
  EXPECT_EQ(MessageBox(system, nullptr, "Stop?", "Q", kMbYesNo), IDNO);
  EXPECT_EQ(err.ReadAll(),
            "KORMServ: ERROR - Out of^[ memory.\n"
            "KORMServ: ERROR - Unable to host the game.\n  port 27888 in use\n  by \xc3\xb6\n"
            "Q: Stop? [answered No: no operator to confirm]\n");
  fe.RequestStop();  // no window: only remembered
  EXPECT_EQ(MessageBox(system, nullptr, "Stop?", "Q", kMbYesNo), IDYES);
}

// Console lines are the engine's Windows-1252 bytes: decoded in the output's
// charset, whole lines only, a line split over two appends kept whole.
TEST(Headless, OutputDecodesTheGamesCodePage) {
  const struct {
    Charset charset;
    std::string expected;
  } cases[] = {
      {Charset::kUtf8, "Jos\xc3\xa9 \xe2\x82\xac ^[[2J\\x81\nhalf done\n"},
      {Charset::kAscii, "Jos\\xe9 \\x80 ^[[2J\\x81\nhalf done\n"},
  };
  for (const auto& c : cases) {
    Pipe out;
    WindowSystem system;
    HeadlessConfig config = ConsoleConfig();
    config.inputFd = -1;
    config.outputFd = out.fd[1];
    config.charset = c.charset;
    HeadlessFrontEnd fe(system, config);
    system.SetFrontEnd(&fe);
    HeadlessFrontEnd* fePtr = &fe;
    Console console(system, fePtr);
    ASSERT_TRUE(console.Create());
    auto* edit = console.GetDlgItem<Edit>(res::kIdcConsole);
    edit->ReplaceSel("Jos\xe9 \x80 \x1b[2J\x81\r\nhalf");
    edit->SetSel(-1, -1);
    edit->MoveCaret(edit->GetTextLength());
    edit->ReplaceSel(" done\r\n");
    EXPECT_EQ(out.ReadAll(), c.expected);
    console.Destroy();
  }
}

}  // namespace

}  // namespace platform_test
