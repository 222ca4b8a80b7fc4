// A test engine built in the Microsoft C++ ABI from the engine contract.
// Each operation stores its arguments where the disassembly shows where they
// arrived, and calls back the attached handler with known values, so the
// ABI check can read both directions. No C run-time: nothing here allocates.
#include "engine/ServerEngine.h"

namespace {

class ProbeEngine final : public ServerEngine {
 public:
  int32_t AttachHandler(ServerAppHandler* handler) override {
    handler_ = handler;
    return 0;
  }
  int32_t PostShellMessage(const uint8_t* bytes, uint32_t length) override {
    p0_ = bytes; u0_ = length;
    return handler_->NotifyShellMessage(bytes, 0x5111);
  }
  int32_t LoadResourceArchives(const char* const* paths, int32_t count) override {
    p0_ = paths; u0_ = static_cast<uint32_t>(count);
    return handler_->NotifyConsoleText("probe");
  }
  int32_t LoadGameCode() override { return handler_->NotifyOutOfMemory(); }
  int32_t PutGameOptions(const void* record, uint32_t size) override {
    p0_ = record; u0_ = size;
    return handler_->NotifyRawData(0x5A01, 0x5A02, 0x5A03, 0x5A04);
  }
  int32_t DropClient(uint32_t clientId) override { u0_ = clientId; return 1; }
  int32_t QueryClientPing(uint32_t clientId, float* seconds) override { u0_ = clientId; p0_ = seconds; return 1; }
  int32_t FetchLastError(char* buffer, int32_t size) override { p0_ = buffer; u0_ = static_cast<uint32_t>(size); return 1; }
  int32_t RunFrame(uint32_t flags) override { u0_ = flags; return 1; }
  int32_t StartNetworking(int32_t a, int32_t b) override { u0_ = static_cast<uint32_t>(a); u1_ = static_cast<uint32_t>(b); return 1; }
  int32_t ListNetServices(NetServiceNode** list) override { p0_ = list; return 1; }
  int32_t ReleaseNetServices(NetServiceNode* list) override { p0_ = list; return 1; }
  int32_t UseNetService(uint32_t handle) override { u0_ = handle; return 1; }
  int32_t HostSession(const HostSessionInfo* info) override { p0_ = info; return 1; }

 private:
  ServerAppHandler* handler_ = nullptr;
  const void* p0_ = nullptr;
  uint32_t u0_ = 0;
  uint32_t u1_ = 0;
};

ProbeEngine engine;

}  // namespace

extern "C" int32_t KORM_CDECL ProbeObtain(int32_t version, const EngineGameId* id, ServerEngine** out) {
  (void)version; (void)id;
  *out = &engine;
  return 0;
}

extern "C" int32_t KORM_CDECL ProbeRelease() { return 0; }
