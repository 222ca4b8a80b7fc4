// The operator's kick of the selected player.
#include "ui/ServerDlg.h"

namespace ui {

void CServerDlg::OnKickPlayer() {
  if (!m_session.EngineHeld()) return;
  const int row = FirstSelected(m_playerList);
  if (row < 0) return;
  // The refresh keeps the selection on its player, so the row's client id is
  // the player the operator chose.
  const auto clientId = static_cast<uint32_t>(m_playerList->GetItemData(row));
  PostToEngine(engine::OperatorAction::Kick(clientId, OperatorName()));
}

}  // namespace ui
