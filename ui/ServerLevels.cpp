// Level control: next level, a chosen level, and the buttons that follow the
// selections of the two lists.
#include "ui/ServerDlg.h"

namespace ui {

void CServerDlg::OnNextLevel() {
  if (!m_session.EngineHeld()) return;
  PostToEngine(engine::OperatorAction::NextLevel());
}

void CServerDlg::OnSelectLevel() {
  if (!m_session.Running()) return;
  const int row = FirstSelected(m_levelList);
  if (row < 0) return;
  RequestLevel(row);
}

bool CServerDlg::RequestLevel(int row) {
  if (!m_session.Running()) return false;
  // A server runs: the request counts as made even when the engine is too
  // busy to take it.
  PostToEngine(engine::OperatorAction::SelectLevel(row));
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
