// CGameServerAppHandler: the console window's engine callback handler. It
// holds only a reference to the window that owns it (given at construction;
// the window outlives its own member) and forwards each callback to it.
//
// The engine calls it on whatever thread is inside an engine operation: the
// update thread with the window's lock held while the server runs. It is
// attached wrapped in the forwarding handler of engine::UpdateShared, so a
// callback from a thread that had to be abandoned no longer reaches it (one
// already in progress at the give-up may finish; see CServerDlg::StopServer).
#pragma once

#include <cstdint>

#include "engine/ServerEngine.h"

namespace ui {

class CServerDlg;

class CGameServerAppHandler final : public ServerAppHandler {
 public:
  explicit CGameServerAppHandler(CServerDlg& owner) : owner_(owner) {}
  CGameServerAppHandler(const CGameServerAppHandler&) = delete;
  CGameServerAppHandler& operator=(const CGameServerAppHandler&) = delete;

  int32_t NotifyShellMessage(const uint8_t* data, uint32_t length) override;
  int32_t NotifyConsoleText(const char* text) override;
  int32_t NotifyOutOfMemory() override;
  int32_t NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override;

 private:
  CServerDlg& owner_;
};

}  // namespace ui
