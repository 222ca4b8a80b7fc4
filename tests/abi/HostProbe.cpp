// The host's side of the engine contract as mingw compiles it: a handler
// like the window's, storing each callback's arguments, and a caller that
// drives every engine operation with known values. The ABI check reads the
// disassembly of this file beside the Microsoft-ABI engine's.
#include "engine/ServerEngine.h"

class ProbeHandler final : public ServerAppHandler {
 public:
  int32_t NotifyShellMessage(const uint8_t* data, uint32_t length) override {
    p0_ = data;
    u0_ = length;
    return 0;
  }
  int32_t NotifyConsoleText(const char* text) override {
    p0_ = text;
    return 0;
  }
  int32_t NotifyOutOfMemory() override {
    ++u0_;
    return 0;
  }
  int32_t NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override {
    u0_ = a;
    u1_ = b;
    u2_ = c;
    u3_ = d;
    return 0;
  }

  const void* p0_ = nullptr;
  uint32_t u0_ = 0, u1_ = 0, u2_ = 0, u3_ = 0;
};

ProbeHandler* MakeProbeHandler() { return new ProbeHandler; }

// One call per operation, in table order.
int32_t DriveEngine(ServerEngine* e) {
  int32_t sum = e->AttachHandler(reinterpret_cast<ServerAppHandler*>(0x1A000001));
  sum += e->PostShellMessage(reinterpret_cast<const uint8_t*>(0x1B000001), 0x1B000002);
  sum += e->LoadResourceArchives(reinterpret_cast<const char* const*>(0x1C000001), 0x1C000002);
  sum += e->LoadGameCode();
  sum += e->PutGameOptions(reinterpret_cast<const void*>(0x1E000001), 0x1E000002);
  sum += e->DropClient(0x1F000001);
  sum += e->QueryClientPing(0x20000001, reinterpret_cast<float*>(0x20000002));
  sum += e->FetchLastError(reinterpret_cast<char*>(0x21000001), 0x21000002);
  sum += e->RunFrame(0x22000001);
  sum += e->StartNetworking(0x23000001, 0x23000002);
  sum += e->ListNetServices(reinterpret_cast<NetServiceNode**>(0x24000001));
  sum += e->ReleaseNetServices(reinterpret_cast<NetServiceNode*>(0x25000001));
  sum += e->UseNetService(0x26000001);
  sum += e->HostSession(reinterpret_cast<const HostSessionInfo*>(0x27000001));
  return sum;
}
