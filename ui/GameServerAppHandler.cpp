#include "ui/GameServerAppHandler.h"

#include "res/StringTable.h"
#include "ui/ServerDlg.h"

namespace ui {

int32_t CGameServerAppHandler::NotifyShellMessage(const uint8_t* data, uint32_t length) {
  owner_.OnShellMessage(data, length);
  return 0;
}

int32_t CGameServerAppHandler::NotifyConsoleText(const char* text) {
  owner_.OnConsoleOutput(text);
  return 0;
}

int32_t CGameServerAppHandler::NotifyOutOfMemory() {
  // Posted, not run: the close stops the server, which waits for the very
  // thread that is calling here.
  owner_.PostErrorAndClose(res::kIdsOutOfMemory);
  return 0;
}

int32_t CGameServerAppHandler::NotifyRawData(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }

}  // namespace ui
