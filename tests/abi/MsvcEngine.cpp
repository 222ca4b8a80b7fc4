// A test engine built in the Microsoft C++ ABI from the engine contract.
// Each operation stores its arguments where the disassembly shows where they
// arrived and calls back the attached handler with known values, so the ABI
// check can read both directions. Built with KORM_PROBE_DRIVEN, each
// operation also returns a mix of its slot and its arguments (see
// ProbeMix.h), so that a host driving the DLL for real sees at once an
// argument in the wrong place or a call that reached the wrong slot; without
// it every answer folds to a constant and the code stays as small as the
// disassembly check expects. No C run-time: nothing here allocates.
#include "engine/ServerEngine.h"

#include "tests/abi/ProbeMix.h"

namespace {

using abi_test::Bits;

// The operation's answer: `value`, plus the mix when driven for real.
inline int32_t Answer(int32_t value, uint32_t slot, uint32_t a = 0, uint32_t b = 0) {
#ifdef KORM_PROBE_DRIVEN
  return value + abi_test::Mix(slot, a, b);
#else
  (void)slot;
  (void)a;
  (void)b;
  return value;
#endif
}

class ProbeEngine final : public ServerEngine {
 public:
  int32_t AttachHandler(ServerAppHandler* handler) override {
    handler_ = handler;
    return Answer(0, 0, Bits(handler));
  }
  int32_t PostShellMessage(const uint8_t* bytes, uint32_t length) override {
    p0_ = bytes;
    u0_ = length;
    return Answer(handler_->NotifyShellMessage(bytes, abi_test::kShell), 1, Bits(bytes), length);
  }
  int32_t LoadResourceArchives(const char* const* paths, int32_t count) override {
    p0_ = paths;
    u0_ = static_cast<uint32_t>(count);
    return Answer(handler_->NotifyConsoleText("probe"), 2, Bits(paths), u0_);
  }
  int32_t LoadGameCode() override { return Answer(handler_->NotifyOutOfMemory(), 3); }
  int32_t PutGameOptions(const void* record, uint32_t size) override {
    p0_ = record;
    u0_ = size;
    return Answer(handler_->NotifyRawData(abi_test::kRawA, abi_test::kRawB, abi_test::kRawC, abi_test::kRawD), 4,
                  Bits(record), size);
  }
  int32_t DropClient(uint32_t clientId) override {
    u0_ = clientId;
    return Answer(1, 5, clientId);
  }
  int32_t QueryClientPing(uint32_t clientId, float* seconds) override {
    u0_ = clientId;
    p0_ = seconds;
    return Answer(1, 6, clientId, Bits(seconds));
  }
  int32_t FetchLastError(char* buffer, int32_t size) override {
    p0_ = buffer;
    u0_ = static_cast<uint32_t>(size);
    return Answer(1, 7, Bits(buffer), u0_);
  }
  int32_t RunFrame(uint32_t flags) override {
    u0_ = flags;
    return Answer(1, 8, flags);
  }
  int32_t StartNetworking(int32_t a, int32_t b) override {
    u0_ = static_cast<uint32_t>(a);
    u1_ = static_cast<uint32_t>(b);
    return Answer(1, 9, u0_, u1_);
  }
  int32_t ListNetServices(NetServiceNode** list) override {
    p0_ = list;
    return Answer(1, 10, Bits(list));
  }
  int32_t ReleaseNetServices(NetServiceNode* list) override {
    p0_ = list;
    return Answer(1, 11, Bits(list));
  }
  int32_t UseNetService(uint32_t handle) override {
    u0_ = handle;
    return Answer(1, 12, handle);
  }
  int32_t HostSession(const HostSessionInfo* info) override {
    p0_ = info;
    return Answer(1, 13, Bits(info));
  }

 private:
  ServerAppHandler* handler_ = nullptr;
  const void* p0_ = nullptr;
  uint32_t u0_ = 0;
  uint32_t u1_ = 0;
};

ProbeEngine engine;

}  // namespace

extern "C" int32_t KORM_CDECL ProbeObtain(int32_t version, const EngineGameId* id, ServerEngine** out) {
  *out = &engine;
  return Answer(0, 14, static_cast<uint32_t>(version), id != nullptr ? id->data1 : 0);
}

extern "C" int32_t KORM_CDECL ProbeRelease() { return Answer(0, 15); }
