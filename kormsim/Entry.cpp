// The two entry points the host looks up in server.so (by name) or
// server.dll (by ordinal only, see server.def). The contract's release takes
// no argument, so the library holds its one engine here.
#include <mutex>

#include "engine/ServerEngine.h"
#include "kormsim/Engine.h"
#include "kormsim/Settings.h"

namespace {

std::mutex g_engineMutex;
// Owned from obtain to release (guarded by g_engineMutex). A plain pointer on
// purpose: an engine the host never released (it stranded a thread in a frame
// that hung and pinned the engine) may still have a thread inside it when the process exits, so no
// static destructor may free it then.
kormsim::SimEngine* g_engine = nullptr;

bool SameId(const EngineGameId& a, const EngineGameId& b) {
  if (a.data1 != b.data1 || a.data2 != b.data2 || a.data3 != b.data3) return false;
  for (int i = 0; i < 8; ++i) {
    if (a.data4[i] != b.data4[i]) return false;
  }
  return true;
}

}  // namespace

// KORMSIM_EXPORT comes from the build (CMakeLists.txt), which knows how
// this system's libraries export their entries.
extern "C" KORMSIM_EXPORT int32_t KORM_CDECL KormEngineObtain(int32_t version, const EngineGameId* id,
                                                              ServerEngine** out) {
  if (out == nullptr) return 1;
  *out = nullptr;
  if (version != kEngineInterfaceVersion || id == nullptr || !SameId(*id, kKormothGameId)) return 1;
  kormsim::Settings settings = kormsim::Settings::FromEnvironment();
  if (settings.faults.obtain) return 1;
  std::lock_guard lock(g_engineMutex);
  if (g_engine) return 1;  // one engine at a time; release it first
  g_engine = new kormsim::SimEngine(std::move(settings));
  *out = g_engine;
  return 0;
}

extern "C" KORMSIM_EXPORT int32_t KORM_CDECL KormEngineRelease() {
  std::lock_guard lock(g_engineMutex);
  const bool held = g_engine != nullptr;
  delete g_engine;
  g_engine = nullptr;
  return held ? 1 : 0;
}
