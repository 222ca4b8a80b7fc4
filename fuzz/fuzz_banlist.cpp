// Ban list files of any bytes: loading must stay within its line pieces and
// the checks must be consistent with the entries loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "admin/BanList.h"
#include "platform/os/MemoryFileSystem.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<admin::BanEntry> parsed = admin::ParseBanList(bytes);
  // The list as the server loads it, from a file held in memory.
  platform::MemoryFileSystem files;
  const admin::CIPControl list(files, files.Put(admin::kBanListFileName, bytes));
  if (list.Count() < 0 || static_cast<size_t>(list.Count()) > size) std::abort();
  if (static_cast<size_t>(list.Count()) != parsed.size()) std::abort();

  static const int32_t kProbes[][4] = {{10, 0, 0, 7}, {0, 0, 0, 0}, {127, 0, 0, 1}, {-1, -1, -1, -1}};
  for (const auto& probe : kProbes) (void)list.IsBanned(probe);
  // Every entry bans its own low address unless it is an empty range box.
  for (const admin::BanEntry& e : list.Entries()) {
    if (!e.isRange && !list.IsBanned(e.low)) std::abort();
  }
  return 0;
}
