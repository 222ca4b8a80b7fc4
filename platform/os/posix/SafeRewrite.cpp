#include "platform/os/SafeRewrite.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/os/TextFile.h"

namespace platform {
namespace {

// Closes the descriptor it holds when it goes out of scope.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() { Close(); }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int Get() const { return fd_; }
  bool Close() {
    if (fd_ < 0) return true;
    const int result = ::close(fd_);
    fd_ = -1;
    return result == 0;
  }

 private:
  int fd_;
};

std::string Failure(std::string_view path, const std::string& what, int error) {
  return std::string(path) + ": " + what + ": " + std::strerror(error);
}

std::string FolderOf(const std::string& native) {
  const size_t slash = native.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : native.substr(0, slash);
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string ReplaceFileContent(std::string_view path, std::string_view bytes) {
  const std::string target = NativePath(path);
  const std::string fresh = target + std::string(kRewriteSuffix);
  const std::string freshName = std::string(path) + std::string(kRewriteSuffix);

  // The new file keeps the old one's permission bits, so an operator's
  // choice of who may read the list survives the rewrite.
  struct stat old {};
  const bool hadOld = ::stat(target.c_str(), &old) == 0;
  const mode_t mode = hadOld ? (old.st_mode & 07777) : 0666;

  Descriptor file(::open(fresh.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode));
  if (file.Get() < 0) return Failure(path, "cannot create " + freshName, errno);
  // Gives up: the old file is untouched, the new one goes away.
  const auto fail = [&](const std::string& what) {
    const int error = errno;
    file.Close();
    ::unlink(fresh.c_str());
    return Failure(path, what, error);
  };
  if (hadOld && ::fchmod(file.Get(), mode) != 0 && errno != EPERM)
    return fail("cannot set the permissions of " + freshName);
  if (!WriteAll(file.Get(), bytes)) return fail("cannot write " + freshName);
  if (::fsync(file.Get()) != 0) return fail("cannot flush " + freshName + " to the disk");
  if (!file.Close()) return fail("cannot close " + freshName);
  if (::rename(fresh.c_str(), target.c_str()) != 0) return fail("cannot rename " + freshName + " over the file");
  // The rename itself lives in the folder: flush it too, or a power cut
  // could bring back the old name's entry. The content is already safe, so
  // a folder that cannot be flushed (some file systems refuse) is no failure.
  Descriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) ::fsync(folder.Get());
  return {};
}

}  // namespace platform
