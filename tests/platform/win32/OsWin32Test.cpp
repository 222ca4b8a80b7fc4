// Windows-only OS services: ordinal lookup, drive roots, file names of the
// code page, and the waits of the headless front end (wake event, input read
// ahead from a pipe).
#include <fcntl.h>
#include <float.h>
#include <gtest/gtest.h>
#include <io.h>
#include <windows.h>

#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/os/DynamicLibrary.h"
#include "platform/os/EventWait.h"
#include "platform/os/FileSearch.h"
#include "platform/os/FileSystem.h"
#include "platform/os/Locale.h"
#include "platform/os/Process.h"
#include "platform/os/StandardStreams.h"
#include "platform/os/StopSignals.h"
#include "platform/os/TextFile.h"
#include "platform/os/WakePipe.h"
#include "tests/support/TempFolder.h"

namespace platform_test {

namespace {

using namespace std::chrono_literals;
constexpr auto kPatience = 10s;

std::string StandInEngine() {
  const char* bin = std::getenv("KORM_BIN_DIR");
  return bin != nullptr ? std::string(bin) + "/server.dll" : std::string("server.dll");
}

TEST(DynamicLibraryWin32, EntriesAreFoundByOrdinalAndNotByName) {
  platform::DynamicLibrary library;
  ASSERT_TRUE(library.Open(StandInEngine())) << library.Error();
  EXPECT_NE(library.SymbolByOrdinal(1), nullptr) << library.Error();
  EXPECT_NE(library.SymbolByOrdinal(2), nullptr) << library.Error();
  EXPECT_EQ(library.SymbolByOrdinal(3), nullptr);
  EXPECT_NE(library.Error().find("ordinal 3"), std::string::npos) << library.Error();
  // Exported without names: a lookup by name must fail.
  EXPECT_EQ(library.Symbol("KormEngineObtain"), nullptr);
  EXPECT_EQ(library.SymbolByOrdinal(0), nullptr);

  // An entry point is its ordinal here, whatever its name elsewhere.
  EXPECT_EQ(platform::SharedLibraryFileName("server"), "server.dll");
  EXPECT_NE(library.Symbol(platform::EntryPoint{1, "KormEngineObtain"}), nullptr) << library.Error();
  const platform::EntryPoint absent{3, "KormEngineObtain"};
  EXPECT_EQ(absent.Text(), "ordinal 3");
  EXPECT_EQ(library.Symbol(absent), nullptr);
  EXPECT_NE(library.Error().find("ordinal 3"), std::string::npos) << library.Error();
}

TEST(ProcessWin32, FilesBesideTheProgramAreJoinedWithABackslash) {
  const std::string dir = platform::ExecutableDirectory();
  ASSERT_FALSE(dir.empty());
  EXPECT_EQ(platform::PathBesideExecutable("server.dll"), dir + "\\server.dll");
  EXPECT_TRUE(platform::FileExists(platform::PathBesideExecutable("test_platform.exe")));
}

TEST(DrivesWin32, SystemDriveIsFixedAndAbsentLettersHaveNoRoot) {
  const char* systemDrive = std::getenv("SystemDrive");
  ASSERT_NE(systemDrive, nullptr);
  EXPECT_EQ(platform::GetDriveKind(std::string(systemDrive) + "\\"), platform::DriveKind::kFixed);
  EXPECT_EQ(platform::GetDriveKind(systemDrive), platform::DriveKind::kFixed);  // separator added
  EXPECT_EQ(platform::GetDriveKind(""), platform::DriveKind::kNoRootDir);
  const char cd = platform::FindCdDrive();
  if (cd != 0) {
    EXPECT_EQ(platform::GetDriveKind(std::string{cd, ':', '\\'}), platform::DriveKind::kCdRom);
  }
}

// A configuration the game saved under a name with a letter beyond ASCII
// (in the ANSI code page, as the game and fopen write it) is listed under
// that same name, so the name the chooser offers opens the file.
TEST(FileSearchWin32, NamesOfTheCodePageAreListedAsTheyOpen) {
  char letter[8] = {};
  BOOL substituted = FALSE;
  const int length =
      WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, L"\u00e9", 1, letter, sizeof letter, nullptr, &substituted);
  if (length != 1 || substituted) GTEST_SKIP() << "the code page " << GetACP() << " has no single-byte \u00e9";
  const std::string title = std::string("D") + letter[0] + "fi";

  support_test::TempFolder dir;
  platform::FileSystem& files = dir.Files();
  ASSERT_TRUE(CreateDirectoryA((dir.File() + "\\ServerData").c_str(), nullptr));
  std::FILE* saved = std::fopen((dir.File() + "\\ServerData\\" + title + ".txt").c_str(), "wb");
  ASSERT_NE(saved, nullptr);
  std::fputs("[Server]\r\n", saved);
  std::fclose(saved);

  const std::vector<platform::FoundFile> found = platform::FindFiles(files, "ServerData\\*.txt");
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, title + ".txt");
  EXPECT_EQ(found[0].title, title);
  EXPECT_EQ(files.ReadFile("ServerData\\" + found[0].name), "[Server]\r\n") << found[0].name;
  EXPECT_EQ(platform::FindFileNoCase(files, "serverdata\\" + found[0].name), "serverdata\\" + found[0].name);
}

// A log rotator renames the log while an entry is being written: the
// rename succeeds and the entry ends whole in the renamed file; the next
// open makes a new one.
TEST(FileSystemWin32, AnOpenLogCanBeRenamedAndItsEntryStaysWhole) {
  support_test::TempFolder dir;
  const std::string log = dir.File("IPLOG.txt");
  const std::string rotated = dir.File("IPLOG.txt.1");
  platform::TextFileAppender file;
  ASSERT_TRUE(file.Open(log));
  ASSERT_TRUE(file.Write("\nhead"));
  ASSERT_TRUE(MoveFileA(log.c_str(), rotated.c_str())) << GetLastError();
  ASSERT_TRUE(file.Write(" - tail"));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(dir.Read("IPLOG.txt.1"), "\r\nhead - tail");
  EXPECT_FALSE(platform::FileExists(log));
  ASSERT_TRUE(file.Open(log));
  ASSERT_TRUE(file.Write("\nnext"));
  ASSERT_TRUE(file.Close());
  EXPECT_EQ(dir.Read("IPLOG.txt"), "\r\nnext");
}

TEST(EventWaitWin32, WakeFromAnotherThreadEndsTheWaitOnce) {
  platform::WakePipe wake;
  ASSERT_TRUE(wake.IsOpen()) << wake.Error();
  std::thread other([&wake] { wake.Wake(); });
  const auto outcome = platform::WaitForEvents(wake, nullptr, -1, kPatience);
  other.join();
  EXPECT_FALSE(outcome.stop);
  EXPECT_FALSE(outcome.input);
  EXPECT_FALSE(wake.Drain());  // the wait drained it
  EXPECT_FALSE(wake.Wait(0ms));
}

// The service manager's stop reaches the loop as the console's Ctrl+C
// does, also when it comes before the watch is installed.
TEST(EventWaitWin32, RequestedStopIsReportedLikeTheConsolesOwn) {
  platform::WakePipe wake;
  ASSERT_TRUE(wake.IsOpen()) << wake.Error();
  platform::RequestStop(SIGTERM);
  platform::StopSignals signals;
  std::string error;
  ASSERT_TRUE(signals.Install(&error)) << error;
  EXPECT_TRUE(platform::WaitForEvents(wake, &signals, -1, kPatience).stop);
  EXPECT_FALSE(platform::WaitForEvents(wake, &signals, -1, 0ms).stop);

  std::thread other([] { platform::RequestStop(SIGTERM); });
  EXPECT_TRUE(platform::WaitForEvents(wake, &signals, -1, kPatience).stop);
  other.join();
}

TEST(EventWaitWin32, PipedInputIsReportedReadAndEnds) {
  int ends[2];
  ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
  platform::WakePipe wake;
  ASSERT_TRUE(platform::WriteAll(ends[1], "status\r\nkick 3\n"));
  std::string got;
  while (got.size() < 15) {
    ASSERT_TRUE(platform::WaitForEvents(wake, nullptr, ends[0], kPatience).input) << got;
    char buffer[64];
    const long n = platform::ReadInput(ends[0], buffer, sizeof buffer);
    ASSERT_NE(n, 0) << got;
    if (n > 0) got.append(buffer, static_cast<size_t>(n));
  }
  EXPECT_EQ(got, "status\r\nkick 3\n");
  _close(ends[1]);
  long n = -1;
  while (n < 0) {
    ASSERT_TRUE(platform::WaitForEvents(wake, nullptr, ends[0], kPatience).input);
    char buffer[64];
    n = platform::ReadInput(ends[0], buffer, sizeof buffer);
  }
  EXPECT_EQ(n, 0);
}

// More than the read-ahead holds: the reader waits for room and is woken
// by the reads, so everything arrives, in order, and then the end.
TEST(EventWaitWin32, InputLongerThanTheReadAheadArrivesWhole) {
  int ends[2];
  ASSERT_EQ(_pipe(ends, 4096, _O_BINARY), 0);
  std::string sent;
  for (int i = 0; sent.size() < 300000; ++i) sent += "say line " + std::to_string(i) + "\n";
  std::thread writer([&] {
    EXPECT_TRUE(platform::WriteAll(ends[1], sent));
    _close(ends[1]);
  });
  platform::WakePipe wake;
  std::string got;
  bool arrived = true;
  for (;;) {
    arrived = platform::WaitForEvents(wake, nullptr, ends[0], kPatience).input;
    if (!arrived) break;
    char buffer[1000];
    const long n = platform::ReadInput(ends[0], buffer, sizeof buffer);
    if (n == 0) break;
    if (n > 0) got.append(buffer, static_cast<size_t>(n));
  }
  _close(ends[0]);  // a writer still stuck on a full pipe fails and ends
  writer.join();
  ASSERT_TRUE(arrived) << "input stopped after " << got.size() << " bytes";
  EXPECT_EQ(got.size(), sent.size());
  EXPECT_TRUE(got == sent);
}

// A Windows console shows the game's code page, so its bytes go out as they
// are whatever the C library's locale and wherever the output goes.
TEST(LocaleWin32, TextIsTheCodePagesOwnBytes) {
  const std::string saved = std::setlocale(LC_CTYPE, nullptr);
  for (const char* name : {"C", ""}) {
    std::setlocale(LC_CTYPE, name);
    EXPECT_EQ(platform::LocaleEncoding(), platform::TextEncoding::kWindows1252) << name;
    EXPECT_EQ(platform::StandardOutputEncoding(), platform::TextEncoding::kWindows1252) << name;
  }
  std::setlocale(LC_CTYPE, saved.c_str());
}

#if defined(__i386__)
// The game's engine library was built by a compiler whose run-time keeps
// the x87 unit at 53-bit precision; mingw's start-up leaves 64-bit.
TEST(ProcessWin32, StartUpSetsTheEnginesPrecision) {
  _controlfp(_PC_64, _MCW_PC);
  platform::PrepareProcess();
  EXPECT_EQ(_controlfp(0, 0) & _MCW_PC, static_cast<unsigned>(_PC_53));
}
#endif

}  // namespace

}  // namespace platform_test
