// The rewrite on POSIX against real failures: a full file system, a
// read-only one (small tmpfs mounts, which need the right to mount: without
// it those tests are skipped and say so), and a writer killed at random
// moments many times.
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "tests/support/TempFolder.h"
#include "platform/os/SafeRewrite.h"
#include "rewrite_loop/RewriteContent.h"

namespace platform_test {
using namespace platform;
namespace {

using TempDir = support_test::TempFolder;

// A tmpfs of `size` mounted on a folder for the length of a test.
class ScratchMount {
 public:
  ScratchMount(const std::filesystem::path& folder, const std::string& size) : folder_(folder), size_(size) {
    std::filesystem::create_directories(folder);
    if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0) {
      mounted_ = true;
    } else {
      error_ = std::strerror(errno);
    }
  }
  ~ScratchMount() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  ScratchMount(const ScratchMount&) = delete;
  ScratchMount& operator=(const ScratchMount&) = delete;

  bool Mounted() const { return mounted_; }
  const std::string& Error() const { return error_; }
  bool MakeReadOnly() {
    return ::mount("tmpfs", folder_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, ("size=" + size_).c_str()) == 0;
  }

 private:
  std::filesystem::path folder_;
  std::string size_;
  bool mounted_ = false;
  std::string error_;
};

TEST(SafeRewritePosix, KeepsThePermissionBits) {
  TempDir dir;
  const std::string path = dir.File("IPBANLIST.txt");
  ASSERT_EQ(ReplaceFileContent(path, "old\r\n"), "");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_EQ(ReplaceFileContent(path, "new\r\n"), "");
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(SafeRewritePosix, AFullFileSystemLeavesTheOldFile) {
  TempDir dir;
  ScratchMount disk(dir.Path() / "disk", "64k");
  if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << disk.Error();
  const std::string path = (dir.Path() / "disk" / "IPBANLIST.txt").string();
  const std::string old(10000, 'o');
  ASSERT_EQ(ReplaceFileContent(path, old), "");
  const std::string failure = ReplaceFileContent(path, std::string(200000, 'n'));
  EXPECT_EQ(failure, path + ": cannot write " + path + ".new: " + std::strerror(ENOSPC));
  EXPECT_EQ(ReadFileContent(path), old);
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
  // Once there is room again, the same rewrite goes through.
  EXPECT_EQ(ReplaceFileContent(path, std::string(20000, 'n')), "");
}

TEST(SafeRewritePosix, AReadOnlyFolderLeavesTheOldFile) {
  TempDir dir;
  ScratchMount disk(dir.Path() / "disk", "64k");
  if (!disk.Mounted()) GTEST_SKIP() << "a tmpfs cannot be mounted here: " << disk.Error();
  const std::string path = (dir.Path() / "disk" / "IPBANLIST.txt").string();
  ASSERT_EQ(ReplaceFileContent(path, "old\r\n"), "");
  ASSERT_TRUE(disk.MakeReadOnly()) << std::strerror(errno);
  const std::string failure = ReplaceFileContent(path, "new\r\n");
  EXPECT_EQ(failure, path + ": cannot create " + path + ".new: " + std::strerror(EROFS));
  EXPECT_EQ(ReadFileContent(path), "old\r\n");
}

std::string HelperPath() {
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "korm_rewrite_loop").string();
}

TEST(SafeRewritePosix, AWriterKilledAtRandomLeavesTheOldOrTheNewContent) {
  TempDir dir;
  const std::string path = dir.File("IPBANLIST.txt");
  const std::string contents[2] = {platform_test::RewriteContent(0), platform_test::RewriteContent(1)};
  ASSERT_EQ(ReplaceFileContent(path, contents[0]), "");
  const std::string helper = HelperPath();
  ASSERT_TRUE(std::filesystem::exists(helper)) << helper;

  const unsigned seed = std::random_device{}();
  SCOPED_TRACE("seed " + std::to_string(seed));
  std::mt19937 rng(seed);
  int seen[2] = {0, 0};
  int interrupted = 0;  // rounds killed with a new file half made
  for (int round = 0; round < 200; ++round) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::dup2(ready[1], STDOUT_FILENO);
      ::execl(helper.c_str(), helper.c_str(), path.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ready[1]);
    // Waits for the writer's start (or its end), then lets it run a while.
    char byte = 0;
    while (::read(ready[0], &byte, 1) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the rewrite loop ended by itself with status " << WEXITSTATUS(status);
    interrupted += std::filesystem::exists(path + ".new");
    const std::optional<std::string> now = ReadFileContent(path);
    ASSERT_TRUE(now.has_value()) << "round " << round;
    if (*now == contents[0]) {
      ++seen[0];
    } else if (*now == contents[1]) {
      ++seen[1];
    } else {
      FAIL() << "round " << round << ": the file holds " << now->size() << " bytes of neither content";
    }
  }
  std::printf("rewrite kills: %d left the old content, %d the new, %d in the middle of a rewrite\n", seen[0], seen[1],
              interrupted);
  // The kills did land inside rewrites, and the loop did get rewrites done.
  EXPECT_GT(interrupted, 0);
  EXPECT_GT(seen[1], 0);
  // A new file left behind by a kill does not stop the next rewrite.
  ASSERT_EQ(ReplaceFileContent(path, "after\r\n"), "");
  EXPECT_EQ(ReadFileContent(path), "after\r\n");
  EXPECT_FALSE(std::filesystem::exists(path + ".new"));
}

}  // namespace
}  // namespace platform_test
