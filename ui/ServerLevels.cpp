// Level control: next level, a chosen level, and the buttons that follow the
// selections of the two lists.
#include "engine/ShellCommands.h"
#include "ui/ServerDlg.h"

namespace ui {

void CServerDlg::OnNextLevel() {
  if (m_engine == nullptr) return;
  const engine::LevelMessage block = engine::MakeNextLevelMessage();
  BoundedStateLock hold(m_shared, m_deps.engineCallWait);
  if (!hold.Held()) return ReportEngineBusy();
  m_engine->PostShellMessage(block.data(), static_cast<uint32_t>(block.size()));
}

void CServerDlg::OnSelectLevel() {
  if (m_engine == nullptr || !m_updateThread.IsRunning()) return;
  const int row = FirstSelected(m_levelList);
  if (row < 0) return;
  RequestLevel(row);
}

bool CServerDlg::RequestLevel(int row) {
  if (m_engine == nullptr || !m_updateThread.IsRunning()) return false;
  const engine::LevelMessage block = engine::MakeSelectLevelMessage(row);
  BoundedStateLock hold(m_shared, m_deps.engineCallWait);
  if (!hold.Held()) {
    ReportEngineBusy();
    return true;  // a server runs; the request was made but could not be delivered
  }
  m_engine->PostShellMessage(block.data(), static_cast<uint32_t>(block.size()));
  return true;
}

void CServerDlg::OnLevelDoubleClick() {
  const int row = FirstSelected(m_levelList);
  if (row >= 0) RequestLevel(row);
}

void CServerDlg::OnLevelItemChanged() {
  if (m_selectLevelButton != nullptr) m_selectLevelButton->EnableWindow(FirstSelected(m_levelList) >= 0);
}

void CServerDlg::OnPlayerItemChanged() {
  if (m_kickButton != nullptr) m_kickButton->EnableWindow(FirstSelected(m_playerList) >= 0);
}

}  // namespace ui
