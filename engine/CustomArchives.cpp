// The parts of the resource list that reach the disk, kept apart from the
// list building so that the latter needs neither the attribute store nor the
// file system.
#include <string>
#include <vector>

#include "attrib/AttributeFile.h"
#include "engine/ResourceList.h"
#include "platform/os/FileSystem.h"

namespace engine {

ResourceSources SystemResourceSources(platform::FileSystem& files) {
  ResourceSources sources;
  sources.fileExists = [&files](const std::string& path) { return files.Exists(path); };
  sources.findCdDrive = [] { return platform::FindCdDrive(); };
  sources.customArchives = [&files] { return ReadCustomArchives(files, kCustomArchiveFile); };
  return sources;
}

std::vector<std::string> ReadCustomArchives(platform::FileSystem& files, const std::string& path) {
  std::vector<std::string> archives;
  CAttributeFile file;
  if (!file.Load(path, files)) return archives;
  // The numbering has no upper bound: the first key the store does not hold
  // as a string (missing, a gap, a number) ends the list.
  for (unsigned i = 0;; ++i) {
    const std::string key = "Rez" + std::to_string(i);
    std::string value = file.GetString("Rez", key.c_str());
    if (!file.WasFound()) break;
    archives.push_back(std::move(value));
  }
  return archives;
}

}  // namespace engine
