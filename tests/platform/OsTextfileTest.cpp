#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/TextFile.h"
#include "tests/support/TempFolder.h"

namespace platform_test {

namespace {

using platform::TextFileAppender;
using platform::TextFileReader;
using support_test::TempFolder;

TEST(NativePath, BackslashesBecomeSlashes) {
  EXPECT_EQ(platform::NativePath("ServerData\\Evening.txt"), "ServerData/Evening.txt");
  EXPECT_EQ(platform::NativePath("a/b\\c"), "a/b/c");
  EXPECT_EQ(platform::NativePath(""), "");
}

// Reads the whole file through Read in small pieces, so a CR LF pair split
// across two calls is exercised too.
std::string ReadAllInPieces(const std::string& path, size_t piece) {
  TextFileReader reader;
  EXPECT_TRUE(reader.Open(path));
  std::string out;
  std::vector<char> buffer(piece);
  while (size_t n = reader.Read(buffer.data(), buffer.size())) out.append(buffer.data(), n);
  EXPECT_TRUE(reader.AtEnd());
  return out;
}

TEST(TextFile, ReadTurnsCrLfIntoLfAndKeepsLoneCr) {
  struct Case {
    std::string onDisk, read;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n", "a\nb\n"},
      {"a\rb\n", "a\rb\n"},    // lone CR and bare LF stay as they are
      {"end\r", "end\r"},      // CR as the last byte of the file
      {"x\r\r\ny", "x\r\ny"},  // only the CR right before the LF goes
      {"\r\n\r\n", "\n\n"},
      {"", ""},
      {std::string("nul\0byte\r\n", 10), std::string("nul\0byte\n", 9)},
  };
  TempFolder dir;
  for (const Case& c : cases) {
    dir.Write("t.txt", c.onDisk);
    for (size_t piece : {1u, 2u, 3u, 64u}) {
      EXPECT_EQ(ReadAllInPieces(dir.File("t.txt"), piece), c.read) << "piece " << piece;
    }
  }
}

// The file is read in blocks; a CR LF pair, a lone CR, CR CR LF and a final CR
// are placed on every offset around the first and second block boundaries
// (a CR held back from one block shifts the next), and read both in small
// pieces and in pieces larger than a block.
TEST(TextFile, PairsSplitAcrossBlocksReadAsOneLf) {
  const size_t block = TextFileReader::kBlockSize;
  struct Pattern {
    std::string onDisk, read;
  };
  const Pattern patterns[] = {{"\r\n", "\n"}, {"\rx", "\rx"}, {"\r\r\n", "\r\n"}, {"\r\n\r\n", "\n\n"}};
  TempFolder dir;
  for (size_t boundary : {block, 2 * block}) {
    for (size_t at = boundary - 3; at <= boundary + 1; ++at) {
      for (const Pattern& p : patterns) {
        const std::string head(at, 'a');
        const std::string tail = "tail\r\nlast";
        dir.Write("b.txt", head + p.onDisk + tail);
        const std::string want = head + p.read + "tail\nlast";
        for (size_t piece : {size_t{7}, block + 5}) {
          ASSERT_EQ(ReadAllInPieces(dir.File("b.txt"), piece), want)
              << "at " << at << " pattern " << p.read.size() << " piece " << piece;
        }
      }
      // A CR that ends the file right at or next to a block boundary stays.
      dir.Write("e.txt", std::string(at, 'a') + "\r");
      ASSERT_EQ(ReadAllInPieces(dir.File("e.txt"), 4096), std::string(at, 'a') + "\r") << "at " << at;
    }
  }
}

TEST(TextFile, ReadLineAcrossBlocks) {
  const size_t block = TextFileReader::kBlockSize;
  TempFolder dir;
  const std::string first(block - 1, 'f');  // its CR LF straddles the boundary
  const std::string second(block + 100, 's');
  dir.Write("lines.txt", first + "\r\n" + second + "\r\nend");
  TextFileReader reader;
  ASSERT_TRUE(reader.Open(dir.File("lines.txt")));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line, 4 * block));
  EXPECT_EQ(line, first + "\n");
  ASSERT_TRUE(reader.ReadLine(line, 4 * block));
  EXPECT_EQ(line, second + "\n");
  EXPECT_FALSE(reader.AtEnd());
  ASSERT_TRUE(reader.ReadLine(line, 4 * block));
  EXPECT_EQ(line, "end");
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_FALSE(reader.ReadLine(line, 4 * block));
}

TEST(TextFile, ReadLineStopsAfterLfOrAtTheLimit) {
  TempFolder dir;
  const std::string longLine(600, 'x');
  dir.Write("lines.txt", "first\r\n" + longLine + "\r\nlast\r");
  TextFileReader reader;
  ASSERT_TRUE(reader.Open(dir.File("lines.txt")));
  std::string line;
  ASSERT_TRUE(reader.ReadLine(line, 511));
  EXPECT_EQ(line, "first\n");
  ASSERT_TRUE(reader.ReadLine(line, 511));
  EXPECT_EQ(line, std::string(511, 'x'));  // the rest comes with the next call
  ASSERT_TRUE(reader.ReadLine(line, 511));
  EXPECT_EQ(line, std::string(89, 'x') + "\n");
  ASSERT_TRUE(reader.ReadLine(line, 511));
  EXPECT_EQ(line, "last\r");
  EXPECT_FALSE(reader.ReadLine(line, 511));
  EXPECT_EQ(line, "");
  EXPECT_TRUE(reader.AtEnd());
}

TEST(TextFile, AppendWritesCrLfAndRoundTrips) {
  TempFolder dir;
  const std::string log = dir.Write("IPLOG.txt", "old\r\n");
  {
    TextFileAppender out;
    ASSERT_TRUE(out.Open(log));
    ASSERT_TRUE(out.Write("\n*12:00:00* - one\n"));
    ASSERT_TRUE(out.Write("two\rthree"));
    ASSERT_TRUE(out.Close());
    EXPECT_FALSE(out.Write("after close"));
  }
  EXPECT_EQ(dir.Read("IPLOG.txt"), "old\r\n\r\n*12:00:00* - one\r\ntwo\rthree");
  EXPECT_EQ(ReadAllInPieces(log, 7), "old\n\n*12:00:00* - one\ntwo\rthree");

  // A backslash path into a subfolder opens the same way.
  dir.Write("sub/f.txt", "");
  TextFileAppender sub;
  ASSERT_TRUE(sub.Open(dir.File() + "\\sub\\f.txt"));
  ASSERT_TRUE(sub.Write("x\n"));
  ASSERT_TRUE(sub.Close());
  EXPECT_EQ(dir.Read("sub/f.txt"), "x\r\n");
}

TEST(TextFile, MissingFilesFailToOpen) {
  TempFolder dir;
  TextFileReader reader;
  EXPECT_FALSE(reader.Open(dir.File("absent.txt")));
  std::string line = "stale";
  EXPECT_FALSE(reader.ReadLine(line, 511));
  char c;
  EXPECT_EQ(reader.Read(&c, 1), 0u);
  EXPECT_TRUE(reader.AtEnd());

  TextFileAppender out;
  EXPECT_FALSE(out.Open(dir.File("no/such/folder/f.txt")));
  EXPECT_FALSE(out.Write("x"));
}

}  // namespace

}  // namespace platform_test
