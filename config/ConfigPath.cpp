#include "config/ConfigPath.h"

#include <cctype>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/os/FileSearch.h"

namespace config {

// name is rewritten only on success; when the result is longer than kMaxConfigPath the function
// returns false and name is left as it was. For example "Deathmatch" becomes
// "ServerData\Deathmatch.txt", while "C:maps/x.cfg" stays as it is.
bool ResolveConfigPath(std::string& name) {
  std::string_view rest = name;
  std::string_view drive;
  if (rest.size() >= 2 && std::isalpha(static_cast<unsigned char>(rest[0])) && rest[1] == ':') {
    drive = rest.substr(0, 2);
    rest.remove_prefix(2);
  }
  std::string_view dir;
  // Both kinds of separator count, and the folder keeps its trailing separator so the file name
  // can be appended to it directly.
  const size_t slash = rest.find_last_of("\\/");
  if (slash != std::string_view::npos) {
    dir = rest.substr(0, slash + 1);
    rest.remove_prefix(slash + 1);
  }
  std::string_view file = rest;
  std::string_view ext;
  // Only the last dot of the file part is used; a dot in a folder name is ignored because the
  // folder was cut off above.
  const size_t dot = rest.rfind('.');
  if (dot != std::string_view::npos) {
    file = rest.substr(0, dot);
    ext = rest.substr(dot);
  }

  std::string out;
  out.reserve(name.size() + 16);
  out += drive;
  out += dir.empty() ? std::string_view("ServerData\\") : dir;
  out += file;
  out += ext.empty() ? std::string_view(".txt") : ext;
  if (out.size() > kMaxConfigPath) return false;
  name = std::move(out);
  return true;
}

bool LocateConfigFile(const std::string& name, std::string& path, platform::FileSystem& files) {
  std::string completed = name;
  if (!ResolveConfigPath(completed)) return false;

  std::vector<std::string> candidates{completed};
  // ResolveConfigPath keeps the extension it finds, and a dotted title has
  // one only by accident of that rule.
  std::string withTxt = name + ".txt";
  // Skipped when appending .txt gives the same path: "Deathmatch" completes to
  // "ServerData\Deathmatch.txt" both ways, while "Team.v2" yields "ServerData\Team.v2" and then
  // "ServerData\Team.v2.txt".
  if (ResolveConfigPath(withTxt) && withTxt != completed) candidates.push_back(std::move(withTxt));

  std::vector<std::optional<std::string>> found;
  for (const std::string& candidate : candidates) {
    found.push_back(platform::FindFileNoCase(files, candidate));
    // A candidate found with exactly the spelling given ends the search at once; otherwise found
    // keeps each case-insensitive hit in candidate order.
    if (found.back() == candidate) {
      path = candidate;
      return true;
    }
  }
  for (std::optional<std::string>& file : found) {
    if (file) {
      path = std::move(*file);
      return true;
    }
  }
  // Returns true even when no file exists, so the caller learns of the absence when it opens the
  // path; false means only that the name was too long.
  path = std::move(completed);
  return true;
}

}  // namespace config
