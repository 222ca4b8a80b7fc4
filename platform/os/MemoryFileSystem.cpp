/*
 * Keeps files and folders in memory under one lock. Every public call first brings its path to the
 * single spelling made by Normal, then looks it up in files_ (name to bytes) or folders_ (names
 * only). The roots "" and "/" count as existing without being stored, so walks up a path through
 * ParentOf stop there. Writes go through WritableLocked, which refuses a name whose folder is
 * missing or which is itself a folder; Put and CreateFolder instead make every missing folder on
 * the way.
 */
#include "platform/os/MemoryFileSystem.h"

namespace platform {

namespace {

// The folder part of a normal path: "" for a name in the root.
std::string ParentOf(const std::string& normal) {
  // "a/b" gives "a", "/a" gives "/" and "/" gives itself, so a walk up an absolute path ends at a
  // root that always exists.
  const size_t cut = normal.rfind('/');
  if (cut == std::string::npos) return {};
  return cut == 0 ? std::string("/") : normal.substr(0, cut);
}

std::string_view LastPart(std::string_view normal) {
  const size_t cut = normal.rfind('/');
  return cut == std::string_view::npos ? normal : normal.substr(cut + 1);
}

}  // namespace

std::string MemoryFileSystem::Normal(std::string_view path) {
  std::string out;
  // A leading separator keeps the path absolute, so "/a" and "a" stay two different names.
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) out = "/";
  size_t start = 0;
  // The <= takes the part after the last separator too; a trailing separator yields an empty part,
  // which is dropped.
  while (start <= path.size()) {
    size_t cut = path.find_first_of("\\/", start);
    if (cut == std::string_view::npos) cut = path.size();
    const std::string_view part = path.substr(start, cut - start);
    const size_t lastCut = out.rfind('/');
    const std::string_view last = std::string_view(out).substr(lastCut == std::string::npos ? 0 : lastCut + 1);
    // Example "x/../a": out is "x", the ".." cuts it back to "", then "a" is added; in "/x/.." the
    // root "/" is kept. A ".." with nothing to step out of, or after another "..", stays as a
    // part.
    if (part == ".." && !last.empty() && last != "..") {
      // "a/.." is no folder at all: step back out of "a".
      out.resize(lastCut == std::string::npos ? 0 : (lastCut == 0 ? 1 : lastCut));
    } else if (!part.empty() && part != ".") {
      // No separator is added after the bare root, so the result is "/a", not "//a".
      if (!out.empty() && out.back() != '/') out += '/';
      out += part;
    }
    start = cut + 1;
  }
  return out;
}

bool MemoryFileSystem::FolderExistsLocked(const std::string& normal) const {
  return normal.empty() || normal == "/" || folders_.count(normal) != 0;
}

void MemoryFileSystem::MakeFoldersLocked(const std::string& normal) {
  // Walks up from the deepest folder and stops at the first one that exists: "a/b/c" with only "a"
  // known adds "a/b/c", then "a/b".
  for (std::string folder = normal; !FolderExistsLocked(folder); folder = ParentOf(folder)) {
    folders_.insert(folder);
  }
}

std::string* MemoryFileSystem::WritableLocked(const std::string& normal) {
  // operator[] makes an empty file when the name is new, so the callers' assign or append creates
  // it.
  if (normal.empty() || FolderExistsLocked(normal) || !FolderExistsLocked(ParentOf(normal))) return nullptr;
  return &files_[normal];
}

std::string MemoryFileSystem::Put(std::string_view path, std::string_view bytes) {
  // Normal touches no member, so it runs before the lock is taken.
  const std::string normal = Normal(path);
  std::scoped_lock hold(lock_);
  MakeFoldersLocked(ParentOf(normal));
  files_[normal] = std::string(bytes);
  // The path as given, not its normal spelling.
  return std::string(path);
}

std::string MemoryFileSystem::Bytes(std::string_view path) { return ReadFile(path).value_or(std::string()); }

std::optional<std::string> MemoryFileSystem::ReadFile(std::string_view path) {
  std::scoped_lock hold(lock_);
  const auto it = files_.find(Normal(path));
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryFileSystem::WriteFile(std::string_view path, std::string_view bytes) {
  std::scoped_lock hold(lock_);
  std::string* file = WritableLocked(Normal(path));
  if (file == nullptr) return false;
  file->assign(bytes);
  return true;
}

bool MemoryFileSystem::AppendFile(std::string_view path, std::string_view bytes) {
  std::scoped_lock hold(lock_);
  std::string* file = WritableLocked(Normal(path));
  if (file == nullptr) return false;
  file->append(bytes);
  return true;
}

bool MemoryFileSystem::RemoveFile(std::string_view path) {
  std::scoped_lock hold(lock_);
  // Only files are removed; a folder of that name stays, and the call returns false.
  return files_.erase(Normal(path)) != 0;
}

bool MemoryFileSystem::CreateFolder(std::string_view path) {
  const std::string normal = Normal(path);
  std::scoped_lock hold(lock_);
  // A file on the way cannot become a folder.
  for (std::string folder = normal; !folder.empty() && folder != "/"; folder = ParentOf(folder)) {
    if (files_.count(folder) != 0) return false;
  }
  MakeFoldersLocked(normal);
  // Also true when the folder already existed.
  return true;
}

std::vector<FolderEntry> MemoryFileSystem::ListFolder(std::string_view folder) {
  const std::string normal = Normal(folder);
  std::scoped_lock hold(lock_);
  std::vector<FolderEntry> entries;
  if (!FolderExistsLocked(normal)) return entries;
  // Folders come first, then files, each sorted by name; every stored entry is scanned.
  for (const std::string& sub : folders_) {
    if (sub != normal && ParentOf(sub) == normal) entries.push_back({std::string(LastPart(sub)), true});
  }
  for (const auto& [name, bytes] : files_) {
    // A name with no separator has the parent "", so it lists under the relative root and not
    // under "/".
    if (ParentOf(name) == normal) entries.push_back({std::string(LastPart(name)), false});
  }
  return entries;
}

bool MemoryFileSystem::IsFile(std::string_view path) {
  std::scoped_lock hold(lock_);
  return files_.count(Normal(path)) != 0;
}

bool MemoryFileSystem::IsFolder(std::string_view path) {
  std::scoped_lock hold(lock_);
  return FolderExistsLocked(Normal(path));
}

}  // namespace platform
