// The window's side of the game update thread.
#include "ui/ServerDlg.h"

namespace ui {

bool CServerDlg::StartUpdateThread() {
  m_shared->StopEvent().Reset();
  if (m_deps.startUpdateThread) return m_deps.startUpdateThread(m_updateThread, m_shared, *this);
  platform::TickClock* clock = m_deps.tickClock;
  engine::UpdateStepHost* host = this;
  return m_updateThread.Start(m_shared, [clock, host](engine::UpdateShared& shared) {
    engine::RunUpdatePasses(shared, *host, *clock);
  });
}

// Update thread, lock held: the refresh prints the text and stops the server.
void CServerDlg::RecordStepFailure(std::string engineError) {
  StateLock hold(m_state);
  hold->RecordStepFailure(std::move(engineError));
}

}  // namespace ui
