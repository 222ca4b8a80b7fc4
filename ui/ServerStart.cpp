// The start and stop sequence of the server.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "config/ConfigurationLoad.h"
#include "config/GameTypes.h"
#include "engine/NetService.h"
#include "engine/ShellCommands.h"
#include "engine/UpdateStep.h"
#include "platform/window/WindowSystem.h"
#include "res/StringTable.h"
#include "ui/SelectConfigDlg.h"
#include "ui/ServerDlg.h"

namespace ui {

int CServerDlg::InitializeServer() {
  win::WaitCursor wait(System());
  StopServer();
  PrintStatus(res::kIdsInitializing);
  if (m_givenToStuckThread) {
    // The old block is still in a stuck thread's hands; it is not replaced.
    ShowErrorAndClose(res::kIdsSetupFailed);
    return 0;
  }
  // The stop above let go of the window's block (a given-up thread may still
  // hold one of its own); each start has a fresh one.
  m_shared = std::make_shared<engine::UpdateShared>(&m_appHandler);

  ServerEngine* obtained = nullptr;
  // A library left behind by a stuck update thread is never asked again.
  if (m_engineLeaked || m_deps.engineProvider == nullptr || !m_deps.engineProvider->Obtain(&obtained) || obtained == nullptr) {
    ShowErrorAndClose(res::kIdsSetupFailed);
    return 0;
  }
  // The window calls the engine through the block, so an engine call made
  // inside a callback (an auto-kick) that never returns cannot hold up the
  // stop; the engine gets the block's forwarding handler, so a callback
  // from an update thread that had to be given up never reaches this window.
  m_shared->SetEngine(obtained);
  m_engine = &m_shared->Engine();
  if (m_engine->AttachHandler(&m_shared->Handler()) != 0) {
    ShowErrorAndClose(res::kIdsSetupFailed, EngineReason());
    return 0;
  }
  if (LoadResourceList() == 0) {
    ShowErrorAndClose(res::kIdsResourcesFailed, EngineReason());
    return 0;
  }
  // The stop above showed everything queued before this start; what is
  // queued now is the engine's own word on loading (an archive it could not
  // read), which belongs in the console, not in the bin.
  std::vector<std::string> lines;
  {
    StateLock hold(m_state);
    lines = hold->TakePendingLines();
    hold->ResetForStart();
  }
  PrintLines(lines);
  m_highlightedLevel = -1;
  PrintStatus(res::kIdsInitialized);
  return 1;
}

std::string CServerDlg::EngineReason() {
  // A failed step left the engine's reason behind; the text may be stale
  // when the engine keeps none for this step, which is why it is shown as
  // the engine's word and not as ours.
  return m_engine != nullptr ? engine::FetchEngineError(*m_engine) : std::string();
}

int CServerDlg::LoadResourceList() {
  win::WaitCursor wait(System());
  if (m_engine == nullptr) return 0;
  return engine::LoadResourceList(m_engine, engine::BuildResourceList(m_deps.resources));
}

int CServerDlg::SelectNetService() {
  if (m_engine == nullptr) return 0;
  return engine::SelectNetService(*m_engine) ? 1 : 0;
}

int CServerDlg::StartServer() {
  win::WaitCursor wait(System());
  if (m_engine == nullptr) return 0;
  if (!SelectNetService()) {
    ShowErrorAndClose(res::kIdsNetServiceFailed, EngineReason());
    return 0;
  }
  if (const int message = LoadConfigurationAndHost(); message != 0) {
    // Only the host step asks the engine; a configuration's fault is ours.
    ShowErrorAndClose(message, message == res::kIdsHostFailed ? EngineReason() : std::string());
    return 0;
  }
  if (m_engine->LoadGameCode() == 0) {
    ShowErrorAndClose(res::kIdsGameCodeFailed, EngineReason());
    return 0;
  }
  if (!StartUpdateThread()) {
    StopServer();
    return 0;
  }
  SetTimer(0, 100);
  m_startTime = NowSeconds();

  const engine::LoadLevelMessage load = engine::MakeLoadLevelMessage();
  int32_t delivered = 1;  // not delivered unless the engine takes it
  std::string reason;
  {
    // An engine already stuck in its first frame never lets the message
    // through: that is a failed level load, not a frozen window.
    BoundedStateLock hold(m_state, m_deps.engineCallWait);
    if (hold.Held()) {
      delivered = m_engine->PostShellMessage(load.data(), static_cast<uint32_t>(load.size()));
      // Asked while the lock is still held: a stuck engine is not asked.
      if (delivered != 0) reason = EngineReason();
    }
  }
  if (delivered != 0) {
    ShowErrorAndClose(res::kIdsLevelFailed, reason);
    return 0;
  }
  PrintStatus(res::kIdsRunning);
  return 1;
}

std::string CServerDlg::RunChooser() {
  CSelectConfigDlg chooser(System(), m_deps.operatorPresent, *m_deps.files);
  const int result = chooser.DoModal();
  if (result != win::IDOK) {
    const std::vector<std::string> choices = chooser.Choices();
    if (choices.size() > 1 && m_deps.reportChoices) m_deps.reportChoices(choices);
    return {};
  }
  return chooser.selectedConfig;
}

int CServerDlg::LoadConfigurationAndHost() {
  win::WaitCursor wait(System());
  if (m_engine == nullptr) return res::kIdsHostFailed;

  std::string name = m_deps.options.config;
  if (name.empty()) {
    name = RunChooser();
    if (name.empty()) return res::kIdsNoConfig;
  }

  const ConfigurationOutcome outcome = LoadConfiguration(name, m_deps.options, *m_deps.files);
  // The record keeps what the file said, cut to its fields; the operator
  // learns which values those were.
  for (const FileWarning& warning : outcome.warnings) ConsolePrint(warning.Format());
  {
    StateLock hold(m_state);
    hold->SetFilePaths("IPLOG.txt", "IPBANLIST.txt");
  }
  // A record that passed its checks is shown even when it lists no level.
  const bool checked = outcome.message == 0 ||
                       (outcome.message == res::kIdsNoMaps && outcome.record.gameType() >= 1 &&
                        outcome.record.mapCount() != 0);
  if (checked) {
    ShowConfiguredGame(outcome.record.serverName(), outcome.record.gameType(),
                       outcome.record.maxTotalPlayers(), outcome.levelItems);
  }
  if (outcome.message != 0) return outcome.message;
  if (m_levelList->GetItemCount() == 0) return res::kIdsNoMaps;

  m_engine->PutGameOptions(outcome.record.data(), static_cast<uint32_t>(GameOptions::size()));

  HostSessionInfo info;
  std::memset(&info, 0, sizeof info);
  info.port = outcome.record.port();
  info.reserved = 0;
  info.playerLimit = outcome.record.maxTotalPlayers();
  const size_t n = std::min(m_serverNameText.size(), sizeof info.sessionName - 1);
  std::memcpy(info.sessionName, m_serverNameText.data(), n);
  if (m_engine->HostSession(&info) == 0) return res::kIdsHostFailed;
  ShowSessionPort(static_cast<int>(info.port));
  return 0;
}

void CServerDlg::ShowSessionPort(int port) {
  // The dialog has no field for the port; its frame carries it as a note,
  // which front ends with room show in the frame's border.
  for (const auto& control : Controls()) {
    if (control->Kind() == win::ControlKind::GroupBox && control->GetWindowText() == "Server Info") {
      control->SetNote("UDP port " + std::to_string(port));
    }
  }
}

void CServerDlg::ShowConfiguredGame(const std::string& serverName, int32_t gameType, int playerLimit,
                                    const std::vector<std::string>& levelItems) {
  m_serverNameText = serverName;
  m_gameTypeText = GameTypeName(gameType);
  m_playerLimit = playerLimit;
  m_playersText = std::to_string(m_shownPlayerCount) + "/" + std::to_string(m_playerLimit);
  m_levelList->DeleteAllItems();
  for (const std::string& item : levelItems) {
    m_levelList->InsertItem(m_levelList->GetItemCount(), item);
  }
}

int CServerDlg::StopServer() {
  const bool threadRan = m_updateThread.IsRunning();
  if (threadRan) {
    using Result = engine::UpdateThread::StopResult;
    const Result result = m_updateThread.Stop(m_deps.stopTimeout);
    if (result == Result::kAbandoned || result == Result::kAbandonedInOwnerWork) {
      // The thread may still be inside the engine: it must never be called,
      // detached or unloaded again.
      m_engineLeaked = true;
      if (m_deps.onEngineLeaked) m_deps.onEngineLeaked();
    }
    if (result == Result::kAbandoned) {
      // It may hold the lock for ever, but can no longer reach the state:
      // the window takes the state without that lock from here on.
      m_shared.reset();
    } else if (result == Result::kAbandonedInOwnerWork) {
      // It is still running this window's code (a callback stuck outside
      // the engine, say on a file): the state, the block and this object
      // stay its own for good.
      m_givenToStuckThread = true;
    }
  }
  if (m_engine != nullptr) {
    if (!m_engineLeaked) {
      m_engine->AttachHandler(nullptr);
      if (m_deps.engineProvider != nullptr) m_deps.engineProvider->Release();
    }
    m_engine = nullptr;
  }
  // No other thread reaches the state now, unless it was left to a stuck
  // one, and the engine says nothing more. What it said last (a failure
  // text, a client's leaving, a line while it was let go) is shown before
  // the stop is.
  std::vector<std::string> lines;
  if (!m_givenToStuckThread) {
    StateLock hold(m_state);
    lines = hold->TakePendingLines();
    hold->ClearForStop();
  }
  PrintLines(lines);
  if (threadRan) PrintStatus(res::kIdsStopped);
  if (!m_givenToStuckThread) m_shared.reset();
  return 1;
}

}  // namespace ui
