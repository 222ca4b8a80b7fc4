// The configuration steps of a server start, from a configuration name to
// the finished game options record, without engine or window: complete the
// path, load the attribute file, read it, fill the record, force the
// dedicated flag, check game type and maps, apply -port/-name, build the
// level list rows.
//
// Pure in its outcome: the store and options live only during the call;
// nothing is printed; files are read through the file system seam. Run on the thread that starts the server.
#pragma once

#include <string>
#include <vector>

#include "config/CommandLine.h"
#include "config/FileWarning.h"
#include "config/GameOptions.h"
#include "platform/os/FileSystem.h"

namespace config {

struct ConfigurationOutcome {
  // 0 on success, else the string-table message of the failure: 11 (file
  // unreadable), 13 (unknown game type) or 12 (no maps).
  int message = 0;
  std::string path;                     // the completed path that was (or would be) loaded
  std::string diagnostic;               // what went wrong, naming the file (and the line)
  GameOptions record;                   // finished record; partial after a failure
  std::vector<std::string> levelItems;  // one row per used map slot
  // Values of the file that were not taken as written (cut to fit their
  // field, or of the wrong kind and left at their default), in file order.
  std::vector<FileWarning> warnings;
};

// `name` is the configuration name from -config or the chooser (not empty).
// `overrides` give the -port and -name written over the file's values.
ConfigurationOutcome LoadConfiguration(const std::string& name, const StartOptions& overrides,
                                       platform::FileSystem& files = platform::FileSystem::Default());

}  // namespace config
