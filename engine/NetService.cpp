#include "engine/NetService.h"

#include <cstdint>

#include "engine/ServerEngine.h"

namespace engine {

bool SelectNetService(ServerEngine& engine) {
  if (engine.StartNetworking(0, 0) == 0) return false;

  NetServiceNode* list = nullptr;
  if (engine.ListNetServices(&list) == 0 || list == nullptr) return false;

  // Only the first marked node counts, even when it carries no handle and a
  // later marked node does.
  const NetServiceNode* chosen = nullptr;
  for (const NetServiceNode* node = list; node != nullptr; node = node->next) {
    if ((node->flags & 1u) != 0) {
      chosen = node;
      break;
    }
  }
  const uint32_t handle = chosen != nullptr ? chosen->handle : 0;
  engine.ReleaseNetServices(list);  // the nodes are gone from here on

  if (handle == 0) return false;
  return engine.UseNetService(handle) != 0;
}

}  // namespace engine
