#include "platform/os/FileSearch.h"

#include <algorithm>
#include <filesystem>
#include <optional>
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

namespace {

namespace fs = std::filesystem;

bool IsFileAt(const std::string& nativePath) {
  std::error_code ec;
  const fs::file_status status = fs::status(nativePath, ec);
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool IsFolderAt(const std::string& nativePath) {
  std::error_code ec;
  return fs::is_directory(nativePath, ec) && !ec;
}

// The spelling of `part` among the entries of `folder` (native form, "" for
// the working folder) that is an entry of the wanted kind.
std::optional<std::string> SpellingIn(const std::string& folder, std::string_view part, bool wantFile) {
  const auto isWanted = [&](const std::string& name) {
    const std::string native = folder + name;
    return wantFile ? IsFileAt(native) : IsFolderAt(native);
  };
  if (isWanted(std::string(part))) return std::string(part);
  std::error_code ec;
  fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec);
  if (ec) return std::nullopt;
  std::optional<std::string> best;
  for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (!EqualsNoCase(name, part) || (best && *best <= name) || !isWanted(name)) continue;
    best = std::move(name);
  }
  return best;
}

}  // namespace

std::optional<std::string> FindFileNoCase(std::string_view path) {
  if (IsFileAt(NativePath(path))) return std::string(path);

  std::string found;   // as written: the caller's separators
  std::string native;  // the same path for the OS
  size_t start = 0;
  while (start <= path.size()) {
    const size_t cut = path.find_first_of("\\/", start);
    const bool last = cut == std::string_view::npos;
    const std::string_view part = path.substr(start, last ? std::string_view::npos : cut - start);
    if (part.empty() || part == "." || part == "..") {
      if (last) return std::nullopt;  // the path ends in a folder
      found += part;
      native += part;
    } else {
      const std::optional<std::string> spelling = SpellingIn(native, part, last);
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

}  // namespace platform
