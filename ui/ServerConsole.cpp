// The console: output, status lines, the fatal error routine, commands.
#include <variant>

#include "admin/bans/ConsoleCommand.h"
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/ServerDlg.h"

namespace ui {
namespace {

// Once the console holds more than this many lines, ConsolePrint trims it before appending.
constexpr int kMaxConsoleLines = 250;
constexpr size_t kMaxConsoleText = 499;

}  // namespace

void CServerDlg::ConsolePrint(std::string_view text) {
  if (m_console == nullptr) return;
  const int lines = m_console->GetLineCount();
  if (lines > kMaxConsoleLines) {
    // Deletes everything before line keepFrom: with 251 lines, keepFrom is 188, so 188 lines go
    // and the last 63 stay.
    const int keepFrom = lines * 75 / 100;
    // Redraw is off during the cut so the console is not painted while text is being deleted.
    m_console->SetRedraw(false);
    m_console->SetSel(0, m_console->LineIndex(keepFrom));
    m_console->ScrollCaret();
    m_console->ReplaceSel("");
    m_console->SetRedraw(true);
  }
  // Text longer than 499 characters is cut to 499 before it is shown.
  std::string line(text.substr(0, std::min(text.size(), kMaxConsoleText)));
  if (line.empty()) return;
  // Drops a single trailing control character, such as a newline, because a line break is appended
  // below; "a\r\n" still keeps its "\r".
  if (static_cast<unsigned char>(line.back()) < 32) line.pop_back();
  line += "\r\n";
  // An empty selection at the end, replaced with the new text, appends the line after the caret is
  // scrolled into view.
  const int end = m_console->GetTextLength();
  m_console->SetSel(end, end);
  m_console->ScrollCaret();
  m_console->ReplaceSel(line);
}

void CServerDlg::PrintStatus(int stringId) {
  if (const std::optional<std::string> text = res::LoadString(stringId)) ConsolePrint(*text);
}

void CServerDlg::ShowErrorAndClose(int stringId, const std::string& reason) {
  m_fatalErrorShown = true;
  std::string text = res::LoadStringOrEmpty(stringId);
  if (!reason.empty()) text += "\n\n" + reason;
  window::MessageBox(System(), this, text, res::kAppName, window::kMbOk | window::kMbIconError);
  // Clearing m_askBeforeStop lets the IDCANCEL go through OnCancel without asking; the quit
  // message then ends the message loop.
  m_askBeforeStop = 0;
  SendMessage(window::Message::Command(window::IDCANCEL));
  System().PostQuitMessage(0);
}

void CServerDlg::PostErrorAndClose(int stringId) {
  PostMessage(window::Message::Call([this, stringId] { ShowErrorAndClose(stringId); }));
}

// Every console line comes here, from the window, the terminal and headless
// standard input alike. A line that starts with "/" is the console's own
// command and never reaches the engine's shell.
void CServerDlg::OnSend() {
  auto* input = GetDlgItem<window::Edit>(res::kIdcConsoleInput);
  if (input == nullptr) return;
  const std::string command = input->GetText(kMaxCommandChars);
  if (command.empty()) return;
  const admin::ConsoleCommand parsed = admin::ParseConsoleCommand(command);
  // Commands the console handles itself run in the session directly, and their reply lines are
  // printed here.
  if (!std::holds_alternative<admin::ShellLine>(parsed)) {
    ConsolePrint(">> " + command);
    input->SetWindowText("");
    const engine::ConsoleReply reply = m_session.RunConsoleCommand(parsed, OperatorName());
    if (reply.result == engine::ActionResult::kBusy) ReportEngineBusy();
    PrintLines(reply.lines);
    return;
  }
  // A shell line needs an engine to send it to; without one, the text stays in the input box.
  if (!m_session.EngineHeld()) return;
  ConsolePrint("<< " + res::LoadStringOrEmpty(res::kIdsServer) + " >>  " + command);
  input->SetWindowText("");
  PostToEngine(engine::OperatorAction::ConsoleCommand(command));
}

std::string_view CServerDlg::OperatorName() const {
  return m_deps.operatorPresent ? engine::kWindowOperator : engine::kHeadlessOperator;
}

void CServerDlg::OnClearConsole() {
  if (m_console != nullptr) m_console->SetWindowText("");
}

}  // namespace ui
