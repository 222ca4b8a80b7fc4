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

void CServerDlg::OnLevelItemChanged() { FollowSelection(m_selectLevelButton, m_levelList); }

void CServerDlg::OnPlayerItemChanged() { FollowSelection(m_kickButton, m_playerList); }

void CServerDlg::FollowSelection(window::Button* button, window::ListView* list) {
  if (button == nullptr || list == nullptr) return;
  button->EnableWindow(FirstSelected(list) >= 0);
  // A focused button that goes disabled would take the focus with it (its
  // player left, say): the focus goes to the list the button acts on.
  if (!button->IsEnabled() && GetFocusId() == button->Id()) SetFocus(list->Id());
}

}  // namespace ui
