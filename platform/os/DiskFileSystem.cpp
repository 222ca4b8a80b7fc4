/*
 * Maps the FileSystem operations onto C stdio and std::filesystem calls. Every path first goes
 * through Native, which joins it to the root and puts it in the system's form. Streams are owned
 * by OpenFile, which flushes and closes them, so writers can report a failed close. Failures come
 * back as false, nothing or an empty list, because the std::filesystem calls take the error_code
 * overloads and never throw.
 */
#include "platform/os/DiskFileSystem.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/os/SafeRewrite.h"
#include "platform/os/TextFile.h"

namespace platform {

namespace {

// "/x" and "\x" count as absolute, as does a letter followed by a colon, such as "C:" or "C:data".
// "ab" is relative.
bool IsAbsolute(std::string_view path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return true;
  return path.size() >= 2 && path[1] == ':' &&
         ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}

// Owns one C stream; closing reports whether buffered bytes reached the file.
class OpenFile {
 public:
  explicit OpenFile(std::FILE* file) : file_(file) {}
  ~OpenFile() { Close(); }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;

  std::FILE* Get() const { return file_; }
  bool Write(std::string_view bytes) const {
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size();
  }
  // Can be called again safely once closed. A failed flush is reported even when fclose succeeds.
  // The destructor calls this too but drops the result.
  bool Close() {
    if (file_ == nullptr) return true;
    bool ok = std::fflush(file_) == 0;
    ok = std::fclose(file_) == 0 && ok;
    file_ = nullptr;
    return ok;
  }

 private:
  std::FILE* file_;
};

}  // namespace

// A function-local static, built once on first use with an empty root, so paths stay relative to
// the working folder.
FileSystem& FileSystem::Default() {
  static DiskFileSystem workingFolder;
  return workingFolder;
}

// With root "data" and path "x\a.txt" the joined path is "data/x\a.txt" before NativePath. A root
// that already ends in a separator gets no second one, and an empty path names the root itself.
std::string DiskFileSystem::Native(std::string_view path) const {
  if (root_.empty() || IsAbsolute(path)) return NativePath(path);
  if (path.empty()) return NativePath(root_);
  std::string joined = root_;
  if (joined.back() != '/' && joined.back() != '\\') joined += '/';
  joined += path;
  return NativePath(joined);
}

std::optional<std::string> DiskFileSystem::ReadFile(std::string_view path) {
  const std::string native = Native(path);
  // A folder opens like an empty file on some systems; it holds no bytes.
  if (IsFolderAt(native)) return std::nullopt;
  OpenFile file(std::fopen(native.c_str(), "rb"));
  if (file.Get() == nullptr) return std::nullopt;
  // Read straight into the result at the size the file has now; a file
  // that grows meanwhile is read on in blocks, one that shrinks is cut.
  std::string bytes;
  // If the seek fails, the whole file is read by the block loop below. The second resize trims the
  // string to what fread returned when the file has shrunk.
  if (std::fseek(file.Get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(file.Get());
    std::rewind(file.Get());
    if (size > 0) {
      bytes.resize(static_cast<size_t>(size));
      bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.Get()));
    }
  }
  char block[16 * 1024];
  size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file.Get())) > 0) bytes.append(block, got);
  // A read error discards the bytes read so far.
  if (std::ferror(file.Get()) != 0) return std::nullopt;
  return bytes;
}

bool DiskFileSystem::WriteFile(std::string_view path, std::string_view bytes) {
  OpenFile file(std::fopen(Native(path).c_str(), "wb"));
  if (file.Get() == nullptr) return false;
  const bool written = file.Write(bytes);
  // Close is on the left, so it always runs, and a write that needed a failed flush still reports
  // false.
  return file.Close() && written;
}

std::string DiskFileSystem::ReplaceFile(std::string_view path, std::string_view bytes) {
  return ReplaceFileContent(Native(path), bytes);
}

std::optional<FileStamp> DiskFileSystem::Stamp(std::string_view path) {
  const std::string native = Native(path);
  std::error_code ec;
  const uintmax_t size = std::filesystem::file_size(native, ec);
  if (ec) return std::nullopt;
  const std::filesystem::file_time_type written = std::filesystem::last_write_time(native, ec);
  if (ec) return std::nullopt;
  // The time is the raw tick count of file_time_type, whose unit depends on the standard library.
  return FileStamp{static_cast<uint64_t>(size), static_cast<int64_t>(written.time_since_epoch().count())};
}

bool DiskFileSystem::AppendFile(std::string_view path, std::string_view bytes) {
  OpenFile file(OpenRegularFileToAppend(Native(path).c_str()));
  if (file.Get() == nullptr) return false;
  const bool written = file.Write(bytes);
  return file.Close() && written;
}

bool DiskFileSystem::RemoveFile(std::string_view path) {
  const std::string native = Native(path);
  // std::remove takes empty folders too on POSIX; only files go here.
  return IsFileAt(native) && std::remove(native.c_str()) == 0;
}

bool DiskFileSystem::CreateFolder(std::string_view path) {
  const std::string native = Native(path);
  std::error_code ec;
  // The error is ignored; success is judged by whether the folder exists afterwards, so an
  // existing folder also gives true.
  std::filesystem::create_directories(native, ec);
  return IsFolderAt(native);
}

std::vector<FolderEntry> DiskFileSystem::ListFolder(std::string_view folder) {
  // With no root, an empty folder is passed as "" so ListFolder reads the working folder; IsFolder
  // asks about "." in that case instead.
  return platform::ListFolder(folder.empty() && root_.empty() ? std::string() : Native(folder));
}

bool DiskFileSystem::IsFile(std::string_view path) { return IsFileAt(Native(path)); }

bool DiskFileSystem::IsFolder(std::string_view path) {
  return IsFolderAt(path.empty() && root_.empty() ? std::string(".") : Native(path));
}

}  // namespace platform
