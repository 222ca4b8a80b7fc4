// The ordered list of resource archives handed to the engine before it can
// host: the game's fixed archives, the multiplayer archive where one exists,
// then the operator's own archives named in "customrez.txt", at most 32 in
// all.
//
// Building the list asks the file system through ResourceSources, so tests
// can script it; SystemResourceSources() asks a FileSystem (by default the
// disk in the working folder) and the first CD-ROM drive. Plain functions, no state; they run on the
// session's owner thread during the start sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/os/FileSystem.h"

class ServerEngine;

namespace engine {

inline constexpr std::size_t kMaxResourceArchives = 32;
inline constexpr const char* kCustomArchiveFile = "customrez.txt";

struct ResourceSources {
  // Whether a file of that name exists (backslash paths allowed).
  std::function<bool(const std::string& path)> fileExists;
  // The first CD-ROM drive letter, 0 when there is none.
  std::function<char()> findCdDrive;
  // The operator's extra archives in key order (see ReadCustomArchives).
  std::function<std::vector<std::string>()> customArchives;
};

// Sources backed by `files` ("multi.rez" and "customrez.txt" in its root;
// not owned, it must outlive the sources) and the platform's CD-ROM drive.
ResourceSources SystemResourceSources(platform::FileSystem& files = platform::FileSystem::Default());

// The string values of tag "Rez", keys "Rez0", "Rez1", ... of the attribute
// file at `path`, up to the first key that is missing or not a string. A
// missing or malformed file gives an empty list; nothing is reported.
std::vector<std::string> ReadCustomArchives(platform::FileSystem& files, const std::string& path);

// The list in the order the engine loads it, cut to kMaxResourceArchives.
// Every source that is empty is treated as answering "nothing".
std::vector<std::string> BuildResourceList(const ResourceSources& sources);

// Hands the first kMaxResourceArchives entries of `list` to the engine in one
// call and returns its verdict (non-zero = loaded); 0 when `engine` is null.
// Called before the update thread runs, so without the lock.
int32_t LoadResourceList(ServerEngine* engine, const std::vector<std::string>& list);

}  // namespace engine
