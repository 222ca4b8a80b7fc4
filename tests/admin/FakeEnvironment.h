// What the server state asks of the world, fixed by a test: the time, and
// the engine's drop of a client, recorded.
#pragma once

#include <cstdint>
#include <vector>

#include "admin/ServerState.h"

namespace admin_test {
using namespace admin;

class FakeEnvironment final : public ServerStateEnvironment {
 public:
  int64_t NowSeconds() override { return seconds; }
  LocalTime NowLocal() override { return local; }
  bool DropClient(int32_t clientId) override {
    drops.push_back(clientId);
    return dropSucceeds;
  }

  int64_t seconds = 1'700'000'000;
  LocalTime local{2024, 3, 9, 7, 5, 1};
  bool dropSucceeds = true;
  std::vector<int32_t> drops;
};

}  // namespace admin_test
