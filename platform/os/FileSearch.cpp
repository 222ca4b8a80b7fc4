#include "platform/os/FileSearch.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/os/NoCase.h"
#include "platform/os/TextFile.h"

namespace platform {

namespace {

std::string TitleOf(const std::string& name) {
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

std::vector<FoundFile> FindFiles(std::string_view pattern) {
  std::vector<FoundFile> found;
  const size_t cut = pattern.find_last_of("\\/");
  std::string folder = cut == std::string_view::npos ? "." : NativePath(pattern.substr(0, cut + 1));
  std::string_view wildcard = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
  if (wildcard == "*.*") wildcard = "*";
  if (wildcard.empty()) return found;

  namespace fs = std::filesystem;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return found;
  // An entry that vanishes or a read error ends the walk with what was
  // found so far.
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name == "." || name == ".." || !WildcardMatchNoCase(wildcard, name)) continue;
    std::error_code typeError;
    const bool isDirectory = it->is_directory(typeError);
    found.push_back({name, TitleOf(name), isDirectory && !typeError});
  }
  std::sort(found.begin(), found.end(), [](const FoundFile& a, const FoundFile& b) {
    const int order = CompareNoCase(a.name, b.name);
    return order != 0 ? order < 0 : a.name < b.name;
  });
  return found;
}

}  // namespace platform
