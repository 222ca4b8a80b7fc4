// The engine's callbacks as the window receives them: each is handed to the
// server state under the lock. They run on the thread inside the engine call
// (the update thread, already holding the lock, while the server runs).
#include "ui/ServerDlg.h"

namespace ui {

void CServerDlg::OnShellMessage(const uint8_t* data, uint32_t length) {
  StateLock hold(m_state);
  hold->OnShellMessage(data, length, *this);
}

void CServerDlg::OnConsoleOutput(const char* text) {
  StateLock hold(m_state);
  hold->OnConsoleOutput(text, *this);
}

int64_t CServerDlg::NowSeconds() { return m_deps.wallClock->NowSeconds(); }

admin::LocalTime CServerDlg::NowLocal() { return m_deps.wallClock->NowLocal(); }

// Asked by the state's auto-kick, which runs inside a callback: the lock is
// already held. It goes through the block, not m_engine: a stop that gave
// this thread up while it ran window code clears m_engine on the window
// thread, but never touches the block while the thread may use it.
bool CServerDlg::DropClient(int32_t clientId) {
  return m_shared != nullptr && m_shared->Engine().DropClient(static_cast<uint32_t>(clientId)) != 0;
}

}  // namespace ui
