// Ban list files of any bytes: loading must stay within its line pieces and
// the checks must be consistent with the entries loaded.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "admin/BanList.h"

namespace {

const std::string& ScratchFile() {
  static const std::string path = [] {
    std::random_device rd;
    return (std::filesystem::temp_directory_path() / ("korm_fuzz_banlist_" + std::to_string(rd()) + ".txt"))
        .string();
  }();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(ScratchFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  const admin::CIPControl list(ScratchFile());
  if (list.Count() < 0 || static_cast<size_t>(list.Count()) > size) std::abort();

  static const int32_t kProbes[][4] = {{10, 0, 0, 7}, {0, 0, 0, 0}, {127, 0, 0, 1}, {-1, -1, -1, -1}};
  for (const auto& probe : kProbes) (void)list.IsBanned(probe);
  // Every entry bans its own low address unless it is an empty range box.
  for (const admin::BanEntry& e : list.Entries()) {
    if (!e.isRange && !list.IsBanned(e.low)) std::abort();
  }
  return 0;
}
