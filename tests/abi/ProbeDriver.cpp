// Drives the Microsoft-ABI test engine for real, the way kormserv.exe
// drives the game's library: loads the DLL beside this program, finds its
// two entries by ordinal, attaches a mingw-built handler and calls every
// operation with known values. Each answer must be the mix of the right slot
// and the right arguments (ProbeMix.h), and each callback must arrive with
// its values; a wrong slot, an argument in the wrong place or a stack popped
// by the wrong side shows as a wrong answer or a crash. Exit 0 when all agree.
#include <cstdio>
#include <string>

#include "engine/ServerEngine.h"
#include "platform/os/DynamicLibrary.h"
#include "platform/os/Process.h"
#include "tests/abi/ProbeMix.h"

namespace {

using abi_test::Bits;
using abi_test::Mix;

int failures = 0;

void Expect(const char* what, long long got, long long want) {
  if (got == want) return;
  std::printf("ABI mismatch: %s: got %lld, want %lld\n", what, got, want);
  ++failures;
}

// Each callback records what arrived and answers with a mix of its own.
class DriverHandler final : public ServerAppHandler {
 public:
  int32_t NotifyShellMessage(const uint8_t* data, uint32_t length) override {
    shellData = data;
    shellLength = length;
    return Mix(20, Bits(data), length);
  }
  int32_t NotifyConsoleText(const char* text) override {
    consoleText = text != nullptr ? text : "(null)";
    return Mix(21);
  }
  int32_t NotifyOutOfMemory() override { return Mix(22, ++outOfMemory); }
  int32_t NotifyRawData(uint32_t a, uint32_t b, uint32_t c, uint32_t d) override {
    raw[0] = a;
    raw[1] = b;
    raw[2] = c;
    raw[3] = d;
    return Mix(23, a ^ b, c ^ d);
  }

  const uint8_t* shellData = nullptr;
  uint32_t shellLength = 0;
  std::string consoleText;
  uint32_t outOfMemory = 0;
  uint32_t raw[4] = {};
};

}  // namespace

int main(int argc, char** argv) {
  const std::string path = platform::PathBesideExecutable(argc > 1 ? argv[1] : "probe_msvc.dll");
  platform::DynamicLibrary library;
  if (!library.Open(path)) {
    std::printf("%s\n", library.Error().c_str());
    return 1;
  }
  const auto obtain = library.FunctionByOrdinal<EngineObtainFn>(kEngineObtainOrdinal);
  const auto release = library.FunctionByOrdinal<EngineReleaseFn>(kEngineReleaseOrdinal);
  if (obtain == nullptr || release == nullptr) {
    std::printf("%s: entries 1 and 2 are not exported by ordinal\n", path.c_str());
    return 1;
  }
  ServerEngine* e = nullptr;
  Expect("obtain", obtain(kEngineInterfaceVersion, &kKormothGameId, &e),
         Mix(14, kEngineInterfaceVersion, kKormothGameId.data1));
  if (e == nullptr) {
    std::printf("obtain gave no engine\n");
    return 1;
  }

  DriverHandler handler;
  Expect("AttachHandler", e->AttachHandler(&handler), Mix(0, Bits(&handler)));

  const uint8_t bytes[4] = {1, 2, 3, 4};
  Expect("PostShellMessage", e->PostShellMessage(bytes, 0x1B02),
         Mix(20, Bits(bytes), abi_test::kShell) + Mix(1, Bits(bytes), 0x1B02));
  Expect("NotifyShellMessage data", handler.shellData == bytes, 1);

  const char* paths[] = {"a.rez", "b.rez"};
  Expect("LoadResourceArchives", e->LoadResourceArchives(paths, 2), Mix(21) + Mix(2, Bits(paths), 2));
  Expect("NotifyConsoleText", handler.consoleText == "probe", 1);

  Expect("LoadGameCode", e->LoadGameCode(), Mix(22, 1) + Mix(3));
  Expect("NotifyOutOfMemory calls", handler.outOfMemory, 1);

  const char record[8] = {};
  Expect("PutGameOptions", e->PutGameOptions(record, 2412),
         Mix(23, abi_test::kRawA ^ abi_test::kRawB, abi_test::kRawC ^ abi_test::kRawD) + Mix(4, Bits(record), 2412));
  for (uint32_t i = 0; i < 4; ++i) Expect("NotifyRawData argument", handler.raw[i], abi_test::kRawA + i);

  float ping = 0;
  char text[32];
  NetServiceNode* list = nullptr;
  HostSessionInfo info{};
  Expect("DropClient", e->DropClient(0x1F01), 1 + Mix(5, 0x1F01));
  Expect("QueryClientPing", e->QueryClientPing(0x2001, &ping), 1 + Mix(6, 0x2001, Bits(&ping)));
  Expect("FetchLastError", e->FetchLastError(text, sizeof text), 1 + Mix(7, Bits(text), sizeof text));
  Expect("RunFrame", e->RunFrame(0x2201), 1 + Mix(8, 0x2201));
  Expect("StartNetworking", e->StartNetworking(0x2301, 0x2302), 1 + Mix(9, 0x2301, 0x2302));
  Expect("ListNetServices", e->ListNetServices(&list), 1 + Mix(10, Bits(&list)));
  Expect("ReleaseNetServices", e->ReleaseNetServices(list), 1 + Mix(11, Bits(list)));
  Expect("UseNetService", e->UseNetService(0x2601), 1 + Mix(12, 0x2601));
  Expect("HostSession", e->HostSession(&info), 1 + Mix(13, Bits(&info)));
  Expect("release", release(), Mix(15));

  std::printf("drove 14 operations, 4 callbacks and both entries: %s\n", failures == 0 ? "agree" : "FAILED");
  return failures == 0 ? 0 : 1;
}
