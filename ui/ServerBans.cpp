// The ban list: the server shell's bans appended to the file, and the
// operator's kick of the selected player.
#include "admin/BanFile.h"
#include "ui/ServerDlg.h"

namespace ui {

void CServerDlg::OnBanPlayers(const std::vector<int32_t>& clientIds) {
  admin::AppendShellBans(m_banListPath, m_players, m_slots, clientIds);
  m_banList.LoadBanList();
}

void CServerDlg::OnKickPlayer() {
  if (m_engine == nullptr) return;
  const int row = FirstSelected(m_playerList);
  if (row < 0) return;
  const auto clientId = static_cast<uint32_t>(m_playerList->GetItemData(row));
  BoundedStateLock hold(m_shared, m_deps.engineCallWait);
  if (!hold.Held()) return ReportEngineBusy();
  m_engine->DropClient(clientId);
}

}  // namespace ui
