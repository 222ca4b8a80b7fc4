/*
 * Builds the ordered list of archive names the engine loads and hands it over in one call.
 * BuildResourceList fixes the order (base archives, the multiplayer archive when found, patch
 * archives, then the operator's own) and caps it; LoadResourceList turns it into a C array for
 * LoadResourceArchives.
 */
#include "engine/ResourceList.h"

#include <algorithm>

#include "engine/ServerEngine.h"

namespace engine {

namespace {

constexpr const char* kBaseArchives[] = {"korm.rez", "korm", "kormdll.rez", "korml.rez", "sounds.rez"};
constexpr const char* kPatchArchives[] = {"custom.rez", "kormp.rez",  "kormp1.rez", "kormp2.rez", "kormp3.rez",
                                          "kormp4.rez", "kormp5.rez", "kormp6.rez", "kormp7.rez", "kormp8.rez"};
constexpr const char* kMultiplayerArchive = "multi.rez";

// "multi.rez" in the working folder, else in the root of the first CD-ROM
// drive; empty when it is in neither place.
std::string FindMultiplayerArchive(const ResourceSources& sources) {
  // Without a fileExists source nothing can be found, so the CD drive is not even asked.
  if (!sources.fileExists) return {};
  if (sources.fileExists(kMultiplayerArchive)) return kMultiplayerArchive;
  const char drive = sources.findCdDrive ? sources.findCdDrive() : 0;
  if (drive == 0) return {};
  // Drive 'D' gives "D:\multi.rez".
  std::string onDisc = std::string(1, drive) + ":\\" + kMultiplayerArchive;
  if (sources.fileExists(onDisc)) return onDisc;
  return {};
}

}  // namespace

std::vector<std::string> BuildResourceList(const ResourceSources& sources) {
  std::vector<std::string> list(std::begin(kBaseArchives), std::end(kBaseArchives));
  std::string multi = FindMultiplayerArchive(sources);
  if (!multi.empty()) list.push_back(std::move(multi));
  list.insert(list.end(), std::begin(kPatchArchives), std::end(kPatchArchives));
  if (sources.customArchives) {
    for (std::string& path : sources.customArchives()) {
      // The fixed part is 16 entries with the multiplayer archive (5 + 1 + 10) or 15 without, so
      // 16 or 17 custom archives fit.
      if (list.size() >= kMaxResourceArchives) break;
      list.push_back(std::move(path));
    }
  }
  if (list.size() > kMaxResourceArchives) list.resize(kMaxResourceArchives);
  return list;
}

int32_t LoadResourceList(ServerEngine* engine, const std::vector<std::string>& list) {
  if (engine == nullptr) return 0;
  const std::size_t count = std::min(list.size(), kMaxResourceArchives);
  // The pointers borrow the strings in `list`, which must stay unchanged until the engine call
  // returns; slots past `count` stay null.
  const char* paths[kMaxResourceArchives] = {};
  for (std::size_t i = 0; i < count; ++i) paths[i] = list[i].c_str();
  return engine->LoadResourceArchives(paths, static_cast<int32_t>(count));
}

}  // namespace engine
