// The file system seam: the disk (rooted in a fresh folder) and the memory
// implementation must answer every call alike, so a test that swaps one for
// the other still tests what the program does.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/os/DiskFileSystem.h"
#include "platform/os/MemoryFileSystem.h"
#include "platform/os/TextFile.h"
#include "tests/support/TempFolder.h"

namespace platform_test {

namespace {

// One implementation under test, with whatever it needs kept alive.
struct Subject {
  // For the Disk kind this owns the TempFolder that `files` points into, so it has to live as long
  // as the Subject; it stays null for the Memory kind.
  std::unique_ptr<support_test::TempFolder> folder;  // the disk's root
  // Owned only by the Memory kind and null for Disk; being on the heap, its address survives when
  // the Subject is moved out of the factory.
  std::unique_ptr<platform::MemoryFileSystem> memory;
  // The one handle every test goes through; it points into `folder` or `memory`, never at a member
  // of the Subject itself, so returning the Subject by move leaves it valid.
  platform::FileSystem* files = nullptr;
};

// One parameter of the suite: `name` becomes the test-name suffix, `make` builds a fresh Subject,
// and `caseBlind` sets what the letter-case check in KindsOfEntriesAndListing expects.
struct Kind {
  const char* name;
  std::function<Subject()> make;
  bool caseBlind;  // names match whatever their letter case, as on Windows disks
};

#ifdef _WIN32
// Feeds only the Disk entry's `caseBlind`; the Memory entry always expects case to count.
constexpr bool kDiskIsCaseBlind = true;
#else
constexpr bool kDiskIsCaseBlind = false;
#endif

// Each TEST_P in FileSystemSeam runs once per entry here, so every expectation must hold for both
// the disk and the memory implementation.
const Kind kKinds[] = {
    {"Disk",
     [] {
       Subject s;
       s.folder = std::make_unique<support_test::TempFolder>();
       // The pointer is taken from the heap-held TempFolder rather than from `s`, which is why it
       // stays good after `return s` moves the Subject.
       s.files = &s.folder->Files();
       return s;
     },
     kDiskIsCaseBlind},
    {"Memory",
     [] {
       Subject s;
       s.memory = std::make_unique<platform::MemoryFileSystem>();
       // As for Disk, the pointer targets the heap object, not `s`, so the move on return keeps it
       // valid.
       s.files = s.memory.get();
       return s;
     },
     false},
};

class FileSystemSeam : public ::testing::TestWithParam<Kind> {
 protected:
  // A new Subject per test means no test sees files left by another, and the Disk kind gets a
  // fresh folder each time.
  void SetUp() override { subject_ = GetParam().make(); }
  platform::FileSystem& Files() { return *subject_.files; }

  Subject subject_;
};

// Sorts the names and marks folders with a trailing "/", so neither listing order nor a file and
// folder sharing a name can blur a comparison; for example, folder x.txt and file Beta.txt give
// {"Beta.txt", "x.txt/"}.
std::vector<std::string> Listed(platform::FileSystem& files, const std::string& folder) {
  std::vector<std::string> names;
  for (const platform::FolderEntry& e : files.ListFolder(folder)) names.push_back(e.name + (e.isDirectory ? "/" : ""));
  std::sort(names.begin(), names.end());
  return names;
}

TEST_P(FileSystemSeam, BytesComeBackAsWrittenWhateverTheyHold) {
  // The length 12 is passed explicitly because the NUL would otherwise end the literal after 7
  // bytes; the CR, LF, NUL and high bytes must all come back untranslated.
  const std::string bytes = std::string("a\r\nb\rc\n\0d\x80\xe9\xff", 12);
  ASSERT_TRUE(Files().WriteFile("data.bin", bytes));
  EXPECT_EQ(Files().ReadFile("data.bin"), bytes);
  ASSERT_TRUE(Files().WriteFile("data.bin", "short"));  // replaced, not appended
  EXPECT_EQ(Files().ReadFile("data.bin"), "short");
  ASSERT_TRUE(Files().WriteFile("empty.txt", ""));
  EXPECT_EQ(Files().ReadFile("empty.txt"), "");
  // A missing file gives nullopt, unlike empty.txt which gives "", so callers can tell absent from
  // empty.
  EXPECT_EQ(Files().ReadFile("missing.txt"), std::nullopt);
}

TEST_P(FileSystemSeam, AppendCreatesAndExtendsButNeedsItsFolder) {
  // The first append creates the file; the second extends it without adding any separator of its
  // own.
  EXPECT_TRUE(Files().AppendFile("IPLOG.txt", "one"));
  EXPECT_TRUE(Files().AppendFile("IPLOG.txt", "\r\ntwo"));
  EXPECT_EQ(Files().ReadFile("IPLOG.txt"), "one\r\ntwo");
  // Neither append nor write makes missing parent folders, and the IsFolder check below confirms
  // that nothing was created along the way.
  EXPECT_FALSE(Files().AppendFile("no/such/IPLOG.txt", "x"));
  EXPECT_FALSE(Files().WriteFile("no/such/x.txt", "x"));
  EXPECT_FALSE(Files().IsFolder("no"));
  ASSERT_TRUE(Files().CreateFolder("log"));
  // A path naming a folder fails for both append and write, and the folder survives.
  EXPECT_FALSE(Files().AppendFile("log", "x")) << "a folder is no log file";
  EXPECT_FALSE(Files().WriteFile("log", "x"));
  EXPECT_TRUE(Files().IsFolder("log"));
}

TEST_P(FileSystemSeam, BackslashesAndSlashesNameTheSameFile) {
  // Backslash separators work for creating as well as for writing, and the later lookups with
  // slashes, "." and doubled slashes all reach the same file.
  ASSERT_TRUE(Files().CreateFolder("ServerData\\Sub"));
  ASSERT_TRUE(Files().WriteFile("ServerData\\Sub\\a.txt", "A"));
  EXPECT_EQ(Files().ReadFile("ServerData/Sub/a.txt"), "A");
  EXPECT_EQ(Files().ReadFile("ServerData/./Sub//a.txt"), "A");
  EXPECT_TRUE(Files().IsFile("ServerData\\Sub\\a.txt"));
  // A trailing backslash on the folder name still lists that folder.
  EXPECT_EQ(Listed(Files(), "ServerData\\"), (std::vector<std::string>{"Sub/"}));
}

TEST_P(FileSystemSeam, KindsOfEntriesAndListing) {
  // A folder may carry a file-like name; what it is depends on how it was made, not on its
  // extension.
  ASSERT_TRUE(Files().CreateFolder("ServerData/x.txt"));
  ASSERT_TRUE(Files().WriteFile("ServerData/Beta.txt", "b"));
  ASSERT_TRUE(Files().WriteFile("ServerData/x.txt/inner.txt", "i"));
  ASSERT_TRUE(Files().WriteFile("top.txt", "t"));
  EXPECT_EQ(Listed(Files(), "ServerData"), (std::vector<std::string>{"Beta.txt", "x.txt/"}));
  // The empty path lists the root.
  EXPECT_EQ(Listed(Files(), ""), (std::vector<std::string>{"ServerData/", "top.txt"}));
  // Both a missing path and a file give an empty list rather than an error.
  EXPECT_TRUE(Listed(Files(), "Missing").empty());
  EXPECT_TRUE(Listed(Files(), "top.txt").empty()) << "a file lists nothing";

  const struct {
    const char* path;
    bool file, folder;
  } cases[] = {
      {"ServerData/Beta.txt", true, false},
      {"ServerData/x.txt", false, true},
      {"ServerData", false, true},
      // Letter case counts, as on a POSIX disk; Windows disks ignore it.
      {"ServerData/beta.txt", GetParam().caseBlind, false},
      {"ServerData/gamma.txt", false, false},
  };
  // Exists must agree with IsFile or IsFolder for every case, including the case-folded name on a
  // case-blind disk.
  for (const auto& c : cases) {
    EXPECT_EQ(Files().IsFile(c.path), c.file) << c.path;
    EXPECT_EQ(Files().IsFolder(c.path), c.folder) << c.path;
    EXPECT_EQ(Files().Exists(c.path), c.file || c.folder) << c.path;
  }
  // A folder holds no bytes, so ReadFile gives nullopt for it.
  EXPECT_EQ(Files().ReadFile("ServerData/x.txt"), std::nullopt) << "a folder holds no bytes";
}

TEST_P(FileSystemSeam, RemoveTakesFilesOnly) {
  ASSERT_TRUE(Files().WriteFile("gone.txt", "x"));
  ASSERT_TRUE(Files().CreateFolder("kept"));
  // RemoveFile succeeds once; the second call and the call on a folder both fail, and the folder
  // stays.
  EXPECT_TRUE(Files().RemoveFile("gone.txt"));
  EXPECT_FALSE(Files().IsFile("gone.txt"));
  EXPECT_FALSE(Files().RemoveFile("gone.txt"));
  EXPECT_FALSE(Files().RemoveFile("kept"));
  EXPECT_TRUE(Files().IsFolder("kept"));
  ASSERT_TRUE(Files().WriteFile("file", "x"));
  EXPECT_FALSE(Files().CreateFolder("file/sub")) << "a file cannot hold a folder";
  // ".." steps back out of the existing folder "kept", so the path reaches the top-level "file".
  EXPECT_EQ(Files().ReadFile("kept/../file"), "x");
}

TEST_P(FileSystemSeam, TextModeStoresCrLfAndReadsLf) {
  // Each LF gains a CR on the way to storage while the lone CR stays, so the leading "\n" is
  // stored as "\r\n".
  ASSERT_TRUE(platform::AppendTextFile(Files(), "IPLOG.txt", "\n*12:00:00* - one\ntwo\rthree"));
  EXPECT_EQ(Files().ReadFile("IPLOG.txt"), "\r\n*12:00:00* - one\r\ntwo\rthree");
  // ReadTextFile undoes exactly that, so the text round-trips.
  EXPECT_EQ(platform::ReadTextFile(Files(), "IPLOG.txt"), "\n*12:00:00* - one\ntwo\rthree");
  EXPECT_EQ(platform::ReadTextFile(Files(), "missing.txt"), std::nullopt);
  EXPECT_FALSE(platform::AppendTextFile(Files(), "no/IPLOG.txt", "x"));
}

// Names the instances after Kind::name, so each test shows up once with a Disk suffix and once
// with a Memory suffix.
INSTANTIATE_TEST_SUITE_P(Both, FileSystemSeam, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.name); });

// Only a CR directly before an LF is dropped: "\r\r\n" becomes "\r\n", and a CR at the end or
// before another byte stays.
TEST(TextMode, PairsBecomeLineFeedsAndBack) {
  const struct {
    std::string stored, text;
  } cases[] = {
      {"a\r\nb", "a\nb"}, {"a\rb", "a\rb"}, {"\r\r\n", "\r\n"}, {"\r\n\r\n", "\n\n"},
      {"end\r", "end\r"}, {"", ""},         {"\n", "\n"},       {std::string("\0\r\n", 3), std::string("\0\n", 2)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::TextFromStored(c.stored), c.text) << c.stored;
  }
  // Every LF gets a CR, even one already preceded by a CR, so "b\r\n" is stored as "b\r\r\n",
  // which TextFromStored turns back into "b\r\n".
  EXPECT_EQ(platform::StoredFromText("a\nb\r\n"), "a\r\nb\r\r\n");
  EXPECT_EQ(platform::StoredFromText(""), "");
}

// Relative paths resolve under the root given to the constructor, while an absolute path is used
// as it stands.
TEST(DiskFileSystem, RelativePathsStartAtTheRootAbsoluteOnesDoNot) {
  support_test::TempFolder outer;
  outer.Write("inner/f.txt", "in root");
  outer.Write("g.txt", "outside");
  platform::DiskFileSystem rooted(outer.File("inner"));
  EXPECT_EQ(rooted.ReadFile("f.txt"), "in root");
  EXPECT_EQ(rooted.ReadFile(outer.File("g.txt")), "outside");
  // Native turns backslashes into slashes through NativePath and prefixes the root with a "/".
  EXPECT_EQ(rooted.Native("a\\b.txt"), platform::NativePath(outer.File("inner") + "/a/b.txt"));
  // The empty path names the root itself.
  EXPECT_TRUE(rooted.IsFolder(""));
  // A trailing separator on the root resolves the same files as the bare root.
  platform::DiskFileSystem withSeparator(outer.File("inner") + "/");
  EXPECT_EQ(withSeparator.ReadFile("f.txt"), "in root");
}

// The stamp the ban list's poll goes by: the size and write time of a file,
// moved by a rewrite, nothing for a missing file or a folder.
TEST(DiskFileSystem, AStampIsASizeAndWriteTimeThatARewriteMoves) {
  support_test::TempFolder root;
  // `root.File("")` makes the temp folder itself the root.
  platform::DiskFileSystem files(root.File(""));
  // A missing file and a folder both stamp as nullopt.
  EXPECT_EQ(files.Stamp("IPBANLIST.txt"), std::nullopt);
  ASSERT_TRUE(files.CreateFolder("sub"));
  EXPECT_EQ(files.Stamp("sub"), std::nullopt);

  // ReplaceFile returns an empty string on success and a message otherwise.
  ASSERT_EQ(files.ReplaceFile("IPBANLIST.txt", "10.0.0.1\r\n"), "");
  const std::optional<platform::FileStamp> first = files.Stamp("IPBANLIST.txt");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->size, 10u);
  EXPECT_EQ(files.Stamp("IPBANLIST.txt"), first) << "unchanged while nobody writes";
  ASSERT_EQ(files.ReplaceFile("IPBANLIST.txt", "10.0.0.1\r\n10.0.0.2\r\n"), "");
  const std::optional<platform::FileStamp> second = files.Stamp("IPBANLIST.txt");
  ASSERT_TRUE(second);
  EXPECT_EQ(second->size, 20u);
  // Only "not earlier" is required, since two writes close together may share a write time; the
  // size, 10 versus 20, is what surely moves.
  EXPECT_GE(second->written, first->written);
}

// Normal gives each path one spelling: backslashes become slashes, "." and empty parts drop, ".."
// pops a part ("a/b/../../c" becomes "c") but stays when there is nothing to pop, and a leading
// root or drive prefix is kept.
TEST(MemoryFileSystem, OneSpellingPerPath) {
  const struct {
    const char* path;
    const char* normal;
  } cases[] = {
      {"a.txt", "a.txt"}, {"ServerData\\A.txt", "ServerData/A.txt"},
      {"./x//y/", "x/y"}, {"\\abs\\f", "/abs/f"},
      {"/", "/"},         {"", ""},
      {"a/../b", "b"},    {"a/b/../../c", "c"},
      {"../up", "../up"}, {"D:\\multi.rez", "D:/multi.rez"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::MemoryFileSystem::Normal(c.path), c.normal) << c.path;

  platform::MemoryFileSystem files;
  // Put creates every missing parent folder.
  files.Put("deep/er/f.txt", "x");
  EXPECT_TRUE(files.IsFolder("deep/er")) << "Put makes the folders";
  EXPECT_EQ(files.Bytes("deep\\er\\f.txt"), "x");
  // Bytes of a missing path gives "" rather than nullopt.
  EXPECT_EQ(files.Bytes("none"), "");
  // Creating a folder beneath a file is refused.
  EXPECT_FALSE(files.CreateFolder("deep/er/f.txt/sub")) << "a file cannot hold a folder";
}

}  // namespace

}  // namespace platform_test
