// Client addresses from the engine's console output, and the IP log entry
// with the ban check at a client's first player information.
#include "admin/ConsoleCapture.h"
#include "admin/IpLog.h"
#include "ui/ServerDlg.h"

namespace ui {
namespace {

// The engine holds a server query this long; the pause keeps its timing.
constexpr uint32_t kQueryPauseMs = 5000;

}  // namespace

void CServerDlg::OnConsoleOutput(const char* text) {
  if (text == nullptr) return;
  const admin::ConsoleLineAction action = admin::ApplyConsoleLine(text, m_capturedAddress, m_slots, NowLocal());
  if (action.pause) Pause(kQueryPauseMs);
  if (action.show) m_pendingLines.emplace_back(text);
}

void CServerDlg::LogConnection(int32_t clientId, const admin::CPlayerInfo& record) {
  const auto slot = admin::SlotIndexForClient(clientId);
  if (!slot) return;
  admin::RecordConnection(m_ipLogPath, m_slots[*slot], record.Name(), m_banList, [this, clientId] {
    // Re-entered on the update thread, which already holds the lock.
    StateLock hold(m_shared);
    return m_engine != nullptr && m_engine->DropClient(static_cast<uint32_t>(clientId)) != 0;
  });
}

}  // namespace ui
