// The console: output, status lines, the fatal error routine, commands.
#include "platform/window/MessageBox.h"
#include "platform/window/WindowSystem.h"
#include "res/ControlIds.h"
#include "res/StringTable.h"
#include "ui/ServerDlg.h"

namespace ui {
namespace {

constexpr int kMaxConsoleLines = 250;
constexpr size_t kMaxConsoleText = 499;
constexpr size_t kMaxCommandText = 119;

}  // namespace

void CServerDlg::ConsolePrint(std::string_view text) {
  if (m_console == nullptr) return;
  const int lines = m_console->GetLineCount();
  if (lines > kMaxConsoleLines) {
    const int keepFrom = lines * 75 / 100;
    m_console->SetRedraw(false);
    m_console->SetSel(0, m_console->LineIndex(keepFrom));
    m_console->ScrollCaret();
    m_console->ReplaceSel("");
    m_console->SetRedraw(true);
  }
  std::string line(text.substr(0, std::min(text.size(), kMaxConsoleText)));
  if (line.empty()) return;
  if (static_cast<unsigned char>(line.back()) < 32) line.pop_back();
  line += "\r\n";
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
  win::MessageBox(System(), this, text, res::kAppName,
                  win::kMbOk | win::kMbIconError);
  m_askBeforeStop = 0;
  SendMessage(win::Message::Command(win::IDCANCEL));
  System().PostQuitMessage(0);
}

void CServerDlg::PostErrorAndClose(int stringId) {
  PostMessage(win::Message::Call([this, stringId] { ShowErrorAndClose(stringId); }));
}

void CServerDlg::OnSend() {
  if (!m_session.EngineHeld()) return;
  auto* input = GetDlgItem<win::Edit>(res::kIdcConsoleInput);
  if (input == nullptr) return;
  const std::string command = input->GetText(kMaxCommandText);
  if (command.empty()) return;
  ConsolePrint("<< " + res::LoadStringOrEmpty(res::kIdsServer) + " >>  " + command);
  input->SetWindowText("");
  PostToEngine(engine::OperatorAction::ConsoleCommand(command));
}

void CServerDlg::OnClearConsole() {
  if (m_console != nullptr) m_console->SetWindowText("");
}

}  // namespace ui
