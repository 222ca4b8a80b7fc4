// The server shell's messages: the player table, the join count and the
// level flags. Runs on the thread inside the engine call (the update thread,
// holding m_lock, while the server runs); the handlers rely on that lock.
#include <type_traits>
#include <variant>

#include "admin/PlayerUpdates.h"
#include "res/StringTable.h"
#include "ui/ServerDlg.h"

namespace ui {
namespace {

// The server shell holds a new player back this long before it counts.
constexpr uint32_t kJoinDelayMs = 5000;

}  // namespace

void CServerDlg::OnShellMessage(const uint8_t* data, uint32_t length) {
  if (data == nullptr) return;
  const admin::ShellMessage message = admin::DecodeShellMessage(data, length);
  std::visit(
      [this](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, admin::PlayerAddedMessage>) {
          OnPlayerAdded(m.clientId);
        } else if constexpr (std::is_same_v<T, admin::PlayerRemovedMessage>) {
          OnPlayerRemoved(m.clientId);
        } else if constexpr (std::is_same_v<T, admin::PlayerInfoMessage>) {
          OnPlayerInfo(m);
        } else if constexpr (std::is_same_v<T, admin::LevelEndingMessage>) {
          OnLevelEnding();
        } else if constexpr (std::is_same_v<T, admin::LevelStartedMessage>) {
          OnLevelStarted(m.levelIndex);
        } else if constexpr (std::is_same_v<T, admin::ConsoleTextMessage>) {
          m_pendingLines.push_back(m.text);
        } else if constexpr (std::is_same_v<T, admin::BanPlayersMessage>) {
          OnBanPlayers(m.clientIds);
        }
      },
      message);
}

void CServerDlg::OnPlayerAdded(int32_t clientId) {
  admin::ApplyPlayerAdded(m_players, clientId, NowSeconds(), res::LoadStringOrEmpty(res::kIdsIncomingPlayer));
  m_playersChanged = 1;
  Pause(kJoinDelayMs);
  ++m_totalPlayers;
}

void CServerDlg::OnPlayerRemoved(int32_t clientId) {
  admin::ApplyPlayerRemoved(m_players, clientId);
  m_playersChanged = 1;
}

void CServerDlg::OnPlayerInfo(const admin::PlayerInfoMessage& message) {
  m_playersChanged = 1;
  admin::ApplyPlayerInfo(m_players, message.records, [this](int32_t clientId, const admin::CPlayerInfo& record) {
    const auto slot = admin::SlotIndexForClient(clientId);
    if (slot && m_slots[*slot].pendingLog == 1) LogConnection(clientId, record);
  });
}

void CServerDlg::OnLevelEnding() {
  m_levelChanging = 1;
  m_currentLevel = -1;
}

void CServerDlg::OnLevelStarted(std::optional<int32_t> levelIndex) {
  m_levelChanging = 0;
  m_levelStarted = 1;
  if (levelIndex) m_currentLevel = *levelIndex;
}

}  // namespace ui
