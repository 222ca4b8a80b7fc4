#include "ui/GameServerAppHandler.h"

#include <atomic>

#include "res/StringTable.h"
#include "ui/ServerDlg.h"

namespace ui {
namespace {

// The one console window; the engine has no other way to name it.
std::atomic<CServerDlg*> theServerDlg{nullptr};

}  // namespace

void CGameServerAppHandler::SetServerDlg(CServerDlg* dlg) { theServerDlg.store(dlg); }

CServerDlg* CGameServerAppHandler::ServerDlg() { return theServerDlg.load(); }

int32_t CGameServerAppHandler::NotifyShellMessage(const uint8_t* data, uint32_t length) {
  if (CServerDlg* dlg = ServerDlg()) dlg->OnShellMessage(data, length);
  return 0;
}

int32_t CGameServerAppHandler::NotifyConsoleText(const char* text) {
  if (CServerDlg* dlg = ServerDlg()) dlg->OnConsoleOutput(text);
  return 0;
}

int32_t CGameServerAppHandler::NotifyOutOfMemory() {
  // Posted, not run: the close stops the server, which waits for the very
  // thread that is calling here.
  if (CServerDlg* dlg = ServerDlg()) dlg->PostErrorAndClose(res::kIdsOutOfMemory);
  return 0;
}

int32_t CGameServerAppHandler::NotifyRawData(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }

}  // namespace ui
