// An engine library for the application's tests: it takes every start step,
// hosts nothing, and gets stuck for good in the third frame after the level
// was loaded, as a broken engine would. Its counters (read through dlsym)
// say when the frame got stuck and how often the library was released.
#include <time.h>

#include <cstdint>

#include "engine/ServerEngine.h"

extern "C" {
int korm_frame_stuck = 0;    // 1 once the stuck frame began
int korm_release_calls = 0;  // KormEngineRelease calls
}

namespace {

class HangingEngine final : public ServerEngine {
 public:
  int32_t AttachHandler(ServerAppHandler*) override { return 0; }
  int32_t PostShellMessage(const uint8_t*, uint32_t) override {
    __atomic_store_n(&loaded_, 1, __ATOMIC_SEQ_CST);
    return 0;
  }
  int32_t LoadResourceArchives(const char* const*, int32_t) override { return 1; }
  int32_t LoadGameCode() override { return 1; }
  int32_t PutGameOptions(const void*, uint32_t) override { return 1; }
  int32_t DropClient(uint32_t) override { return 1; }
  int32_t QueryClientPing(uint32_t, float* seconds) override {
    *seconds = 0;
    return 1;
  }
  int32_t FetchLastError(char* buffer, int32_t size) override {
    if (size > 0) buffer[0] = '\0';
    return 0;
  }
  int32_t RunFrame(uint32_t) override {
    if (__atomic_load_n(&loaded_, __ATOMIC_SEQ_CST) == 0 || ++frames_ < 3) return 1;
    __atomic_store_n(&korm_frame_stuck, 1, __ATOMIC_SEQ_CST);
    for (;;) {
      timespec hour{3600, 0};
      nanosleep(&hour, nullptr);
    }
  }
  int32_t StartNetworking(int32_t, int32_t) override { return 1; }
  int32_t ListNetServices(NetServiceNode** list) override {
    node_.handle = 1;
    node_.flags = 1;
    node_.next = nullptr;
    *list = &node_;
    return 1;
  }
  int32_t ReleaseNetServices(NetServiceNode*) override { return 1; }
  int32_t UseNetService(uint32_t) override { return 1; }
  int32_t HostSession(const HostSessionInfo*) override { return 1; }

 private:
  int loaded_ = 0;
  int frames_ = 0;  // update thread only
  NetServiceNode node_{};
};

HangingEngine theEngine;

}  // namespace

extern "C" int32_t KormEngineObtain(int32_t, const EngineGameId*, ServerEngine** out) {
  *out = &theEngine;
  return 0;
}

extern "C" int32_t KormEngineRelease() {
  __atomic_add_fetch(&korm_release_calls, 1, __ATOMIC_SEQ_CST);
  return 0;
}
