// CGameServerAppHandler: the console window's engine callback handler. It
// holds no data; it forwards each callback to the one CServerDlg through a
// process-wide pointer that the window sets at construction and clears at
// destruction, and does nothing while the pointer is null.
//
// The engine calls it on whatever thread is inside an engine operation: the
// update thread with the window's lock held while the server runs, so the
// window's handlers rely on that lock. It is attached wrapped in the
// forwarding handler of engine::UpdateShared, so a callback from a thread
// that had to be abandoned never reaches it.
#pragma once

#include <cstdint>

#include "engine/ServerEngine.h"

namespace ui {

class CServerDlg;

class CGameServerAppHandler final : public ServerAppHandler {
 public:
  int32_t NotifyShellMessage(const uint8_t* data, uint32_t length) override;
  int32_t NotifyConsoleText(const char* text) override;
  int32_t NotifyOutOfMemory() override;
  int32_t NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;

  // The window the callbacks reach (null: none).
  static void SetServerDlg(CServerDlg* dlg);
  static CServerDlg* ServerDlg();
};

}  // namespace ui
