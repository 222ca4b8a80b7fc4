/*
 * Implements wildcard listing and case-insensitive path lookup on top of a FileSystem's
 * ListFolder, IsFile and IsFolder. FindFiles splits the pattern at its last separator, lists that
 * folder and keeps the names the wildcard matches. FindFileNoCase walks the path one part at a
 * time and builds two copies: one keeps the caller's separators and is returned, the other uses
 * slashes to query the seam.
 */
#include "platform/os/FileSearch.h"

#include <algorithm>
#include <optional>

#include "platform/os/FileSystem.h"
#include "platform/os/NoCase.h"

namespace platform {

namespace {

// "a.tar.gz" gives "a.tar", "README" stays whole, and ".profile" gives "".
std::string TitleOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::vector<FoundFile> FindFiles(FileSystem& files, std::string_view pattern) {
  std::vector<FoundFile> found;
  // "ServerData\*.txt" gives folder "ServerData\" (separator kept) and wildcard "*.txt". A pattern
  // ending in a separator has an empty wildcard and finds nothing.
  const size_t cut = pattern.find_last_of("\\/");
  const std::string_view folder = cut == std::string_view::npos ? "" : pattern.substr(0, cut + 1);
  std::string_view wildcard = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
  if (wildcard == "*.*") wildcard = "*";
  if (wildcard.empty()) return found;

  for (FolderEntry& entry : files.ListFolder(folder)) {
    if (!WildcardMatchNoCase(wildcard, entry.name)) continue;
    std::string title = TitleOf(entry.name);
    found.push_back({std::move(entry.name), std::move(title), entry.isDirectory});
  }
  // Names equal apart from case fall back to byte order, so "A.txt" comes before "a.txt" whatever
  // order the listing gave.
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
    const int order = CompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return found;
}

namespace {

// The spelling of `part` among the entries of `folder` ("" for the root,
// else ending in a separator) that is an entry of the wanted kind.
std::optional<std::string> SpellingIn(FileSystem& files, const std::string& folder, std::string_view part,
                                      bool wantFile) {
  const auto isWanted = [&](const std::string& name) {
    const std::string path = folder + name;
    return wantFile ? files.IsFile(path) : files.IsFolder(path);
  };
  if (isWanted(std::string(part))) return std::string(part);
  std::optional<std::string> best;
  for (FolderEntry& entry : files.ListFolder(folder)) {
    // Keeps the byte-wise smallest case-insensitive match. The kind check comes last so it runs
    // only for a better candidate.
    if (!EqualsNoCase(entry.name, part) || (best && *best <= entry.name) || !isWanted(entry.name)) continue;
    best = std::move(entry.name);
  }
  return best;
}

}  // namespace

std::optional<std::string> FindFileNoCase(FileSystem& files, std::string_view path) {
  if (files.IsFile(path)) return std::string(path);

  std::string found;   // as written: the caller's separators
  std::string native;  // the same path with slashes
  size_t start = 0;
  // The <= lets an empty part after a trailing separator be examined, and then rejected.
  while (start <= path.size()) {
    const size_t cut = path.find_first_of("\\/", start);
    const bool last = cut == std::string_view::npos;
    const std::string_view part = path.substr(start, last ? std::string_view::npos : cut - start);
    // Empty parts (from a leading or doubled separator), "." and ".." are copied unchanged. The
    // last part must name a file.
    if (part.empty() || part == "." || part == "..") {
      if (last) return std::nullopt;  // the path ends in a folder
      found += part;
      native += part;
    } else {
      const std::optional<std::string> spelling = SpellingIn(files, native, part, last);
      if (!spelling) return std::nullopt;
      found += *spelling;
      native += *spelling;
    }
    if (last) break;
    found += path[cut];
    native += '/';
    start = cut + 1;
  }
  return found;
}

std::vector<FoundFile> FindFiles(std::string_view pattern) { return FindFiles(FileSystem::Default(), pattern); }

std::optional<std::string> FindFileNoCase(std::string_view path) { return FindFileNoCase(FileSystem::Default(), path); }

}  // namespace platform
