/*
 * Exercises CAttributeFile::Load against files held in an in-memory file system, checking which
 * inputs fail, the exact diagnostic and line number each failure leaves in LastMessage, and what
 * the store still holds afterwards. Each test writes content with files.Put, which returns the
 * path that is then handed to Load and echoed back in messages. Later tests cover several loads
 * merging into one store, repeated keys, a NUL byte, table growth, and one read from the real disk
 * through a backslash path.
 */
#include <gtest/gtest.h>

#include <string>

#include "attrib/AttributeFile.h"
#include "platform/os/MemoryFileSystem.h"
#include "tests/support/TempFolder.h"

namespace attrib_test {

namespace {

class ParserTest : public ::testing::Test {
 protected:
  // Every test's files live here; the loops below put their content under the same name again for
  // each case.
  platform::MemoryFileSystem files;

  // Builds the diagnostic the way the store formats it: the quoted path, the line number, then a
  // colon followed by two spaces before the reason.
  std::string Expected(const std::string& path, int line, const std::string& reason) {
    return "File \"" + path + "\", line " + std::to_string(line) + " :  " + reason;
  }
};

// One malformed input, with the line its diagnostic should name and the reason text that should
// follow the prefix.
struct FailCase {
  const char* content;
  int line;  // 0: no diagnostic expected
  const char* reason;
};

TEST_F(ParserTest, FailedLoadsReportTheirReasonFileAndLine) {
  const char* kFormat = "A formatting error in the attribute file was encountered";
  // Value-level format errors end with a period while structural ones do not, so the two strings
  // must stay distinct.
  const char* kFormatAfterValue = "A formatting error in the attribute file was encountered.";
  const FailCase cases[] = {
      {"&", 1, "Bad symbol encountered."},
      {"[A]\n[ B]\n", 2, "Bad symbol encountered."},
      {"[A]\r\nx = 1\r\ny = \"open\r\n", 3, "Bad symbol encountered."},
      {"[A]\nx = 1\n[a]\n", 3, "Duplicate tag encountered - a"},
      {"[Server]\n[Game]\n[SERVER]\n", 3, "Duplicate tag encountered - SERVER"},
      {"[A]\nx = 5f\n", 2, "Invalid token encountered."},
      {"[A]\nx = =\n", 2, "Invalid token encountered."},
      {"[A]\nx = \n", 2, "Invalid token encountered."},
      {"[A]\nx = [B]\n", 2, "Invalid token encountered."},
      {"[A]\nx 1\n", 2, kFormat},
      {"[A\nx = 1\n", 2, kFormat},
      {"[]\n", 1, kFormat},
      {"[TRUE]\n", 1, kFormat},
      {"[\"A\"]\n", 1, kFormat},
      {"[A]\nx = (DWORD) -1\n", 2, kFormat},
      {"[A]\nx = (DWORD) 1.5\n", 2, kFormat},
      {"[A]\nx = (BYTE) -1\n", 2, kFormat},
      {"[A]\nx = (FLOAT) 1\n", 2, kFormat},
      {"[A]\nx = (FLOAT) 1.5f\n", 2, kFormat},
      {"[A]\nx = (FLOAT)\n", 2, kFormat},
      {"[A]\nx = 1 2\n", 2, kFormatAfterValue},
      {"[A]\nx = 1\n=\n", 3, kFormatAfterValue},
      {"[A]\nx = 1 \"s\"\n", 2, kFormatAfterValue},
      // Stray tokens at section level end the load without a diagnostic.
      {"x = 1\n[A]\n", 0, ""},
      {"[A]\n= 1\n", 0, ""},
      {"[A]\n5\n", 0, ""},
      {"=\n", 0, ""},
  };
  for (const auto& c : cases) {
    const std::string path = files.Put("bad.txt", c.content);
    CAttributeFile store;
    EXPECT_FALSE(store.Load(path, files)) << c.content;
    const std::string expected = c.line == 0 ? "" : Expected(path, c.line, c.reason);
    EXPECT_EQ(store.LastMessage(), expected) << c.content;
    // The name is recorded even when parsing fails, once the file itself could be read.
    EXPECT_EQ(store.FileName(), path);
  }
}

TEST_F(ParserTest, EmptyAndCommentOnlyFilesLoadWithoutTags) {
  // Empty content, blank CRLF lines, and comments of both styles, including a final line comment
  // with no line break, all parse to zero sections.
  for (const char* content : {"", "\r\n  \t\r\n", "// settings\r\n/* none\r\n yet */\r\n// end"}) {
    CAttributeFile store;
    EXPECT_TRUE(store.Load(files.Put("empty.txt", content), files)) << content;
    EXPECT_FALSE(store.Exists("Server", nullptr));
    EXPECT_EQ(store.LastMessage(), "");
  }
}

TEST_F(ParserTest, SectionsAndKeysIgnoreLineBreaksAndCase) {
  CAttributeFile store;
  // Tokens are not bound to lines: [Empty] and [Server] share one line, key c is split from its =
  // and its value 3 across three lines, and a block comment sits between a cast and its number.
  ASSERT_TRUE(store.Load(files.Put("free.txt",
                                   "[Empty][Server] a=1 b=2\nc\n=\n3 d = (DWORD) /* why */ 7\n"
                                   "[Other]\na = \"x\" // trailing comment without line break"),
                         files))
      << store.LastMessage();
  EXPECT_TRUE(store.Exists("Empty", nullptr));
  EXPECT_TRUE(store.Exists("EMPTY", nullptr));
  // A section with no keys exists by itself but holds none.
  EXPECT_FALSE(store.Exists("Empty", "a"));
  EXPECT_TRUE(store.Exists("server", "A"));
  EXPECT_FALSE(store.Exists("Missing", nullptr));
  // A null section name finds nothing, even though key a exists in two sections.
  EXPECT_FALSE(store.Exists(nullptr, "a"));
  EXPECT_EQ(store.GetInt("Server", "c", 0), 3);
  EXPECT_EQ(store.GetDword("Server", "d", 0), 7u);
  EXPECT_EQ(store.GetString("other", "A", "?"), "x");
  EXPECT_EQ(store.GetInt("Server", "a", 0), 1);  // same key name in two sections
}

TEST_F(ParserTest, RepeatedKeyKeepsTheFirstValueAndReportsIt) {
  // The repeat differs from x only in case and cast, yet still counts as the same key.
  const std::string path = files.Put("dup.txt", "[A]\nx = 1\nX = (DWORD) 2\ny = 3\n");
  CAttributeFile store;
  // A repeated key does not fail the load: it is reported with a lower-case "duplicate symbol"
  // message, unlike tags, and parsing goes on to y.
  EXPECT_TRUE(store.Load(path, files));
  EXPECT_EQ(store.LastMessage(), Expected(path, 3, "duplicate symbol encountered - X"));
  EXPECT_EQ(store.GetInt("A", "x", 0), 1);
  EXPECT_TRUE(store.WasFound());
  EXPECT_EQ(store.GetInt("A", "y", 0), 3);
}

TEST_F(ParserTest, RepeatedKeyWithABadValueStillFails) {
  CAttributeFile store;
  // The value of a repeated key is still tokenized, so a bad token there fails the load like any
  // other.
  EXPECT_FALSE(store.Load(files.Put("dup.txt", "[A]\nx = 1\nx = 5f\n"), files));
  EXPECT_NE(store.LastMessage().find("Invalid token encountered."), std::string::npos);
}

TEST_F(ParserTest, FailedLoadKeepsWhatWasParsedBefore) {
  CAttributeFile store;
  // Parsing stops at the & on y's line: section A and the header of B remain, while z after the
  // error is never added.
  EXPECT_FALSE(store.Load(files.Put("half.txt", "[A]\nx = 1\n[B]\ny = &\nz = 2\n"), files));
  EXPECT_EQ(store.GetInt("A", "x", 0), 1);
  EXPECT_TRUE(store.Exists("B", nullptr));
  EXPECT_FALSE(store.Exists("B", "z"));
}

TEST_F(ParserTest, MissingFileOrFolderLeavesTheStoreUntouched) {
  CAttributeFile store;
  // A folder under a .txt name exercises a read that fails on something that exists but is not a
  // file.
  files.CreateFolder("folder.txt");
  EXPECT_FALSE(store.Load("nope.txt", files));
  EXPECT_FALSE(store.Load("folder.txt", files));
  // A file that cannot be read sets neither the name nor a message.
  EXPECT_EQ(store.FileName(), "");
  EXPECT_EQ(store.LastMessage(), "");

  const std::string good = files.Put("good.txt", "[A]\nx = 1\n");
  ASSERT_TRUE(store.Load(good, files));
  // After a good load, a failed open keeps the earlier name and data.
  EXPECT_FALSE(store.Load("nope.txt", files));
  EXPECT_EQ(store.FileName(), good);
  EXPECT_EQ(store.GetInt("A", "x", 0), 1);
}

TEST_F(ParserTest, SecondLoadAddsSectionsAndRejectsRepeatedTags) {
  CAttributeFile store;
  // Loads accumulate into one store rather than replacing it.
  ASSERT_TRUE(store.Load(files.Put("one.txt", "[A]\nx = 1\n"), files));
  ASSERT_TRUE(store.Load(files.Put("two.txt", "[B]\ny = 2\n"), files));
  EXPECT_EQ(store.GetInt("A", "x", 0) + store.GetInt("B", "y", 0), 3);
  const std::string three = files.Put("three.txt", "[a]\n");
  // Tags are compared without regard to case across loads as well, so [a] clashes with A from the
  // first file.
  EXPECT_FALSE(store.Load(three, files));
  EXPECT_EQ(store.LastMessage(), Expected(three, 1, "Duplicate tag encountered - a"));
}

// The disk itself: the store reads a file written the Windows way, named
// with backslashes, on the system's own disk.
TEST(ParserOnDisk, WindowsFileWithBackslashPathLoadsUnchanged) {
  // Files are written beneath a real temporary folder on the system disk.
  support_test::TempFolder dir;
  // Doubled quotes inside a string stand for one quote, and backslashes in a string are kept as
  // written.
  const std::string content =
      "// Saved by the game\r\n[Server]\r\nName = \"Evening \"\"Fun\"\"\"\r\nPort = 27888\r\n"
      "\r\n[Game]\r\nWorld = \"Worlds\\Retail\\Keep\"\r\nFriendly = FALSE\r\n";
  dir.Write("ServerData/Evening.txt", content);
  // Backslash separators are joined to the folder path; FileName must return this form unchanged.
  const std::string windowsPath = dir.Path().string() + "\\ServerData\\Evening.txt";
  CAttributeFile store;
  // Without a file-system argument, Load reads the real disk.
  ASSERT_TRUE(store.Load(windowsPath)) << store.LastMessage();
  EXPECT_EQ(store.GetString("Server", "Name"), "Evening \"Fun\"");
  EXPECT_EQ(store.GetInt("Server", "Port"), 27888);
  EXPECT_EQ(store.GetString("Game", "World"), "Worlds\\Retail\\Keep");
  EXPECT_FALSE(store.GetBool("Game", "Friendly", true));
  EXPECT_TRUE(store.WasFound());
  EXPECT_EQ(store.FileName(), windowsPath);
  // Queries after the load carry the name and the last line reached.
  store.GetInt("Server", "Missing");
  EXPECT_EQ(store.LastMessage(), "File \"" + windowsPath + "\", line 8 :  Symbol not found - [Server]:Missing");
}

TEST_F(ParserTest, NulByteInTheFileFailsTheLoad) {
  // The explicit length of 21 keeps the embedded NUL and the text after it; without it the string
  // would stop at the NUL.
  const std::string path = files.Put("nul.txt", std::string("[A]\nx = 1\n\0[B]\ny = 2\n", 21));
  CAttributeFile store;
  EXPECT_FALSE(store.Load(path, files));
  EXPECT_EQ(store.LastMessage(), Expected(path, 3, "Bad symbol encountered."));
  EXPECT_EQ(store.GetInt("A", "x", 0), 1);
  EXPECT_FALSE(store.Exists("B", nullptr));
}

TEST_F(ParserTest, TablesGrowPastTheirFirstSize) {
  std::string content;
  // This builds 400 sections and then 1000 keys in a single section, so both the tag table and one
  // key table must grow past their first size.
  for (int t = 0; t < 400; ++t) content += "[Tag" + std::to_string(t) + "]\nk = " + std::to_string(t) + "\n";
  content += "[Big]\n";
  // Only 250 distinct value strings appear, so values repeat across keys, and each key must still
  // return its own.
  for (int k = 0; k < 1000; ++k) content += "Key" + std::to_string(k) + " = \"v" + std::to_string(k % 250) + "\"\n";
  CAttributeFile store;
  ASSERT_TRUE(store.Load(files.Put("big.txt", content), files)) << store.LastMessage();
  // The lookups change the case of both the section and the key names.
  for (int t = 0; t < 400; ++t) ASSERT_EQ(store.GetInt(("TAG" + std::to_string(t)).c_str(), "K", -1), t);
  for (int k = 0; k < 1000; ++k)
    ASSERT_EQ(store.GetString("big", ("key" + std::to_string(k)).c_str(), ""), "v" + std::to_string(k % 250));
  EXPECT_FALSE(store.Exists("Big", "Key1000"));
}

}  // namespace

}  // namespace attrib_test
