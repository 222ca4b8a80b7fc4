// The window's side of the game update thread.
#include "ui/ServerDlg.h"

namespace ui {

bool CServerDlg::StartUpdateThread() {
  m_shared->StopEvent().Reset();
  if (m_deps.startUpdateThread) return m_deps.startUpdateThread(m_updateThread, m_shared, *this);
  // The thread gets the shared block and, through its gate, this window;
  // nothing else of the window (it may outlive the window if given up).
  return m_updateThread.StartPasses(m_shared, *this);
}

// Update thread, lock held: the refresh then stops the server, and the stop
// prints the text.
void CServerDlg::RecordStepFailure(std::string engineError) {
  StateLock hold(m_state);
  hold->RecordStepFailure(std::move(engineError));
}

}  // namespace ui
