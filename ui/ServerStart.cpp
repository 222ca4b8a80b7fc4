// The start and stop sequence of the server.
#include <string>
#include <vector>

#include "config/ConfigurationLoad.h"
#include "config/ConfigurationTitles.h"
#include "config/GameTypes.h"
#include "platform/window/WindowSystem.h"
#include "res/StringTable.h"
#include "ui/SelectConfigDlg.h"
#include "ui/ServerDlg.h"

namespace ui {

int CServerDlg::InitializeServer() {
  window::WaitCursor wait(System());
  StopServer();
  PrintStatus(res::kIdsInitializing);
  // Refused when forfeit (the old block is still in a stranded thread's
  // hands), once the engine is pinned, or when there is no engine to have.
  if (!m_session.Open()) {
    ShowErrorAndClose(res::kIdsSetupFailed);
    return 0;
  }
  if (!m_session.AttachHandler()) {
    ShowErrorAndClose(res::kIdsSetupFailed, m_session.EngineReason());
    return 0;
  }
  bool resourcesLoaded = false;
  {
    window::WaitCursor loading(System());
    resourcesLoaded = m_session.LoadResources();
  }
  if (!resourcesLoaded) {
    ShowErrorAndClose(res::kIdsResourcesFailed, m_session.EngineReason());
    return 0;
  }
  // The stop above showed everything queued before this start; what is
  // queued now is the engine's own word on loading (an archive it could not
  // read), which belongs in the console, not in the bin.
  PrintLines(m_session.BeginRun());
  m_highlightedLevel = -1;
  PrintStatus(res::kIdsInitialized);
  return 1;
}

int CServerDlg::StartServer() {
  window::WaitCursor wait(System());
  if (!m_session.EngineHeld()) return 0;
  if (!m_session.SelectNetService()) {
    ShowErrorAndClose(res::kIdsNetServiceFailed, m_session.EngineReason());
    return 0;
  }
  std::string reason;
  if (const int message = LoadConfigurationAndHost(reason); message != 0) {
    // Only the host step asks the engine; a configuration's fault is ours.
    ShowErrorAndClose(message, message == res::kIdsHostFailed ? m_session.EngineReason() : reason);
    return 0;
  }
  if (!m_session.LoadGameCode()) {
    ShowErrorAndClose(res::kIdsGameCodeFailed, m_session.EngineReason());
    return 0;
  }
  if (!m_session.StartUpdateThread()) {
    StopServer();
    return 0;
  }
  SetTimer(0, 100);
  m_startTime = m_session.NowSeconds();

  if (!m_session.PostLoadLevel(reason)) {
    ShowErrorAndClose(res::kIdsLevelFailed, reason);
    return 0;
  }
  PrintStatus(res::kIdsRunning);
  return 1;
}

std::string CServerDlg::RunChooser(std::string& reason) {
  CSelectConfigDlg chooser(System(), m_deps.operatorPresent, *m_deps.files);
  const int result = chooser.DoModal();
  if (result != window::IDOK) {
    const std::vector<std::string> choices = chooser.Choices();
    if (choices.size() > 1 && m_deps.reportChoices) m_deps.reportChoices(choices);
    if (choices.empty()) reason = config::NoConfigurationReason(*m_deps.files, m_deps.folderName);
    return {};
  }
  return chooser.selectedConfig;
}

int CServerDlg::LoadConfigurationAndHost(std::string& reason) {
  window::WaitCursor wait(System());
  if (!m_session.EngineHeld()) return res::kIdsHostFailed;

  std::string name = m_deps.options.config;
  if (name.empty()) {
    name = RunChooser(reason);
    if (name.empty()) return res::kIdsNoConfig;
  }

  const config::ConfigurationOutcome outcome = config::LoadConfiguration(name, m_deps.options, *m_deps.files);
  reason = outcome.diagnostic;
  // The record keeps what the file said, cut to its fields; the operator
  // learns which values those were.
  for (const config::FileWarning& warning : outcome.warnings) ConsolePrint(warning.Format());
  m_session.UseLogFiles("IPLOG.txt", "IPBANLIST.txt");
  // A record that passed its checks is shown even when it lists no level.
  const bool checked = outcome.message == 0 || (outcome.message == res::kIdsNoMaps && outcome.record.GameType() >= 1 &&
                                                outcome.record.MapCount() != 0);
  if (checked) {
    ShowConfiguredGame(outcome.record.ServerName(), outcome.record.GameType(), outcome.record.MaxTotalPlayers(),
                       outcome.levelItems);
  }
  if (outcome.message != 0) return outcome.message;
  if (m_levelList->GetItemCount() == 0) return res::kIdsNoMaps;

  if (!m_session.Host(outcome.record, m_serverNameText, outcome.record.GameType(), outcome.levelItems)) {
    return res::kIdsHostFailed;
  }
  ShowSessionPort(static_cast<int>(outcome.record.Port()));
  return 0;
}

void CServerDlg::ShowSessionPort(int port) {
  // The dialog has no field for the port; its frame carries it as a note,
  // which front ends with room show in the frame's border.
  for (const auto& control : Controls()) {
    if (control->Kind() == window::ControlKind::kGroupBox && control->GetWindowText() == "Server Info") {
      control->SetNote("UDP port " + std::to_string(port));
    }
  }
}

void CServerDlg::ShowConfiguredGame(const std::string& serverName, int32_t gameType, int playerLimit,
                                    const std::vector<std::string>& levelItems) {
  m_serverNameText = serverName;
  m_gameTypeText = config::GameTypeName(gameType);
  m_playerLimit = playerLimit;
  m_playersText = std::to_string(m_shownPlayerCount) + "/" + std::to_string(m_playerLimit);
  m_levelList->DeleteAllItems();
  for (const std::string& item : levelItems) {
    m_levelList->InsertItem(m_levelList->GetItemCount(), item);
  }
}

int CServerDlg::StopServer() {
  const engine::ServerSession::StopOutcome stopped = m_session.Stop();
  PrintLines(stopped.lines);
  if (stopped.threadRan) PrintStatus(res::kIdsStopped);
  return 1;
}

}  // namespace ui
