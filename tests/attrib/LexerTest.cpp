/*
 * Tests the attribute lexer on stored file bytes, first turned into text by
 * platform::TextFromStored. Each case pulls tokens until the end token or a failure, then compares
 * every token's kind and text, the keyword values and the last diagnostic message. Cases cover
 * each written form of a token and malformed input that must fail as a bad symbol on the right
 * line. They also place tokens and line breaks across the read-block seam, push the token text
 * capacity, and test NUL bytes, repeated end tokens, two lexers side by side, and message formats.
 */
#include "attrib/Lexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os/TextFile.h"

namespace attrib_test {

using attrib::AttributeLexer;

namespace {

// ok turns false when NextToken fails. values holds one entry per token, in the order of tokens.
struct LexResult {
  bool ok = true;
  std::string tokens;  // "kind:text" joined by "|"
  std::vector<int> values;
  std::string message;
};

// Starts a lexer on a text (which must outlive the lexing) the way a load does.
void Begin(AttributeLexer& lexer, const std::string& text) {
  // The same three calls, in the same order, that a load makes before its first NextToken.
  lexer.Reset();
  lexer.Attach(text);
  lexer.ReadChar();
}

// The text a load lexes for a file's stored bytes.
std::string TextOf(std::string_view bytes) { return platform::TextFromStored(std::string(bytes)); }

// Lexes a whole input the way a load does and describes every token.
LexResult Lex(std::string_view bytes) {
  const std::string text = TextOf(bytes);
  auto lexer = std::make_unique<AttributeLexer>();
  Begin(*lexer, text);
  LexResult r;
  // Caps the loop at 10000 tokens, so a lexer that never reaches the end cannot hang the test.
  for (int guard = 0; guard < 10000; ++guard) {
    if (!lexer->NextToken()) {
      r.ok = false;
      break;
    }
    // The end token must carry empty text.
    if (lexer->Kind() == attrib::kTokEnd) {
      EXPECT_TRUE(lexer->Text().empty());
      break;
    }
    if (!r.tokens.empty()) r.tokens += "|";
    r.tokens += std::to_string(lexer->Kind()) + ":" + std::string(lexer->Text());
    r.values.push_back(lexer->Value());
  }
  // Kept whether or not lexing failed, so the malformed cases can compare the message.
  r.message = lexer->LastMessage();
  return r;
}

class LexerTest : public ::testing::Test {};

struct TokenCase {
  const char* input;
  const char* tokens;
};

// A digit run with no sign followed by letters stays one token ("12abc"), while a signed number
// ends at the first letter and the rest becomes a token of its own ("-0x10", "+5x"). A doubled
// quote inside a string gives one quote, and casts match their type names without regard to case
// or blanks.
TEST_F(LexerTest, WrittenFormsOfEveryTokenKind) {
  const TokenCase cases[] = {
      {"", ""},
      {" \t\r\n \r\n", ""},
      {"// only a comment", ""},
      {"/* block\n comment */", ""},
      {"/**/x /* a ** b */y", "4:x|4:y"},
      {"a//c\nb", "4:a|4:b"},
      {"abc _x a1_b Z", "4:abc|4:_x|4:a1_b|4:Z"},
      {"12 +12 -12 010", "6:12|6:+12|7:-12|6:010"},
      {"12abc 1E5 5f 0x10", "4:12abc|4:1E5|4:5f|4:0x10"},
      {"-0x10", "7:-0|4:x10"},
      {"+5x", "6:+5|4:x"},
      {"1.5 -1.5e-3 +1E5 2.5E+10 0.25", "8:1.5|8:-1.5e-3|8:+1E5|8:2.5E+10|8:0.25"},
      {"1.5x", "8:1.5|4:x"},
      {"+5f -5F 5.0f +1e5f -2.5E-2f", "16:+5f|16:-5F|16:5.0f|16:+1e5f|16:-2.5E-2f"},
      {"1.5fx", "16:1.5f|4:x"},
      {"\"text\" \"\" \"a\"\"b\"", "9:text|9:|9:a\"b"},
      {"\"back\\slash // not /* a comment\"", "9:back\\slash // not /* a comment"},
      {"\"\xff\x80\x01\t\"", "9:\xff\x80\x01\t"},
      {"= ] [Tag]", "5:=|3:]|2:[|4:Tag|3:]"},
      {"[_x]", "2:[|4:_x|3:]"},
      {"[1, 2] [ -1.5 , +2e3 ] [+1,2.5E-1]", "13:[1, 2]|13:[ -1.5 , +2e3 ]|13:[+1,2.5E-1]"},
      {"<1, 2.5, -3> < 1 ,2,3 >", "12:<1, 2.5, -3>|12:< 1 ,2,3 >"},
      {"(1, 2) ( 1 ,2 ) (-1,+2)", "11:(1, 2)|11:( 1 ,2 )|11:(-1,+2)"},
      {"(1, 2, 3, 4) ( -1 , 2 ,3,4 )", "10:(1, 2, 3, 4)|10:( -1 , 2 ,3,4 )"},
      {"(DWORD) (FLOAT) (BYTE)", "14:(DWORD)|15:(FLOAT)|17:(BYTE)"},
      {"( dword )5 (Float)1.5 ( byte)", "14:( dword )|6:5|15:(Float)|8:1.5|17:( byte)"},
      {"TRUE true tRuE FALSE false TRUEX", "18:TRUE|18:true|18:tRuE|18:FALSE|18:false|4:TRUEX"},
  };
  for (const auto& c : cases) {
    const LexResult r = Lex(c.input);
    EXPECT_TRUE(r.ok) << "input: " << c.input << " message: " << r.message;
    EXPECT_EQ(r.tokens, c.tokens) << "input: " << c.input;
  }
}

// TRUE and True carry 1, false and FALSE carry 0, and the identifier and the number that follow
// carry 0 as well.
TEST_F(LexerTest, KeywordsCarryTheirValue) {
  const LexResult r = Lex("TRUE false True FALSE x 1");
  EXPECT_EQ(r.values, (std::vector<int>{1, 0, 1, 0, 0, 0}));
}

TEST_F(LexerTest, MalformedInputIsABadSymbol) {
  const char* cases[] = {
      "/x",
      "/",
      "+",
      "-x",
      "+ 1",
      ".5",
      "1.",
      "1.e5",
      "1.+5",
      "-1.+5",
      "1.5e",
      "1.5e+",
      "+5ex",
      "\"abc",
      "\"abc\ndef\"",
      "\"a\rb\"",
      "/* never closed",
      "/* x *",
      "/* x **",
      "[ Tag]",
      "[1Tag]",
      "[-x]",
      "[1, 2",
      "[1 2]",
      "[1,]",
      "[1,,2]",
      "[1.,2]",
      "[1, 2f]",
      "[1,\t2]",
      "<1, 2>",
      "<1,2,3,4>",
      "<1,2,3]",
      "(1, 2, 3)",
      "(1.5, 2)",
      "(1)",
      "()",
      "(1,\t2)",
      "(1, 2, 3, 4, 5)",
      "(1 2)",
      "(DWORDX)",
      "(DWOR)",
      "(FLOAT",
      "(BYTES)",
      "(D WORD)",
      "&",
      "*",
      ")",
      ".",
      ":",
      ";",
      ">",
      "{",
      "}",
      "|",
      ",",
      "#",
      "~",
      "\\",
      "'",
      "!",
      "^",
      "%",
      "$",
      "?",
      "@",
      "`",
      "\x01",
      "\x7f",
      "\x80",
      "\xff",
  };
  for (const char* input : cases) {
    const LexResult r = Lex(input);
    EXPECT_FALSE(r.ok) << "input: " << input << " tokens: " << r.tokens;
    EXPECT_EQ(r.message, "Line 1 :  Bad symbol encountered.") << "input: " << input;
  }
}

// The high bytes that fail as bare input are skipped inside both kinds of comment.
TEST_F(LexerTest, HighBytesAreIgnoredInComments) {
  const LexResult r = Lex("// \xff\x80\n/* \xff */ x");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.tokens, "4:x");
}

TEST_F(LexerTest, LinesCountLineFeedsAndCrLfPairsOnce) {
  struct Case {
    const char* input;
    const char* message;
  } cases[] = {
      {"&", "Line 1 :  Bad symbol encountered."},
      {"\n\r\n\n&", "Line 4 :  Bad symbol encountered."},
      {"a\rb\r&", "Line 1 :  Bad symbol encountered."},  // a lone CR is no line break
      {"/* one\r\ntwo\r\n */ x\r\n\"open", "Line 4 :  Bad symbol encountered."},
  };
  for (const auto& c : cases) EXPECT_EQ(Lex(c.input).message, c.message) << c.input;
}

TEST_F(LexerTest, TokensSpanningReadBlocksStayWhole) {
  // Longer than several 255-byte blocks, with the quote doubling straddling
  // a block boundary.
  std::string body(600, 'x');
  // The two quotes collapse into one, so the expected text is 599 bytes: 254 x, a quote, then 344
  // x.
  body.replace(254, 2, "\"\"");
  const LexResult r = Lex("\"" + body + "\" after");
  ASSERT_TRUE(r.ok) << r.message;
  std::string expected = std::string(600, 'x');
  expected.replace(254, 2, "\"");
  EXPECT_EQ(r.tokens, "9:" + expected + "|4:after");
}

// The input is read in blocks of AttributeLexer::kBlockSize bytes. Every kind
// of token, and a line break, is placed across the end of the first block at
// several offsets; tokens, values and line numbers must not notice the seam.
TEST_F(LexerTest, BlockSeamsAreInvisible) {
  const size_t block = AttributeLexer::kBlockSize;
  struct Case {
    std::string token;
    std::string tokens;
  } cases[] = {
      {"Name_abc", "4:Name_abc"},
      {"\"ab\"\"cd\"", "9:ab\"cd"},
      {"-12345", "7:-12345"},
      {"+1.25e-3f", "16:+1.25e-3f"},
      {"(1, 2, 3, 4)", "10:(1, 2, 3, 4)"},
      {"[ 1.5 , -2 ]", "13:[ 1.5 , -2 ]"},
      {"(DWORD)", "14:(DWORD)"},
      {"TRUE", "18:TRUE"},
      {"/* a ** b */", ""},
      {"// comment", ""},
      {"\r\n\r\n", ""},
  };
  for (const Case& c : cases) {
    // back runs from 0 to the token's length, so the token starts that many bytes before the seam:
    // from wholly after it to ending exactly on it.
    for (size_t back = 0; back <= c.token.size(); ++back) {
      // Filler lines of blanks and comments, one line break each, up to
      // `back` bytes before the seam.
      std::string filler;
      int lines = 1;
      // Each filler line is 16 bytes with one CR LF. Stopping while more than 40 bytes remain
      // leaves room for the padding line, which makes the filler exactly block - back bytes long.
      while (filler.size() + 40 < block - back) {
        filler += "// filler line\r\n";
        ++lines;
      }
      filler += std::string(block - back - filler.size() - 1, ' ') + "\n";
      // lines is now the line the token starts on. z sits two breaks later, on lines + 1, and & on
      // lines + 2.
      ++lines;
      const std::string input = filler + c.token + "\nz\n&";
      const LexResult r = Lex(input);
      // The CR LF token adds two line breaks of its own, each pair counted once.
      const int crlfInToken = c.token == "\r\n\r\n" ? 2 : 0;
      // The trailing & must always fail, so the message carries its line.
      EXPECT_FALSE(r.ok);
      EXPECT_EQ(r.tokens, c.tokens.empty() ? "4:z" : c.tokens + "|4:z") << c.token << " back " << back;
      EXPECT_EQ(r.message, "Line " + std::to_string(lines + crlfInToken + 2) + " :  Bad symbol encountered.")
          << c.token << " back " << back;
    }
  }
}

TEST_F(LexerTest, LineNumbersOverManyBlocks) {
  // Several blocks of mostly empty CR LF lines and comments with lone CRs
  // that count nothing, then an error; the reported line is the error's.
  std::string input;
  int lines = 1;
  while (input.size() < 5 * AttributeLexer::kBlockSize + 123) {
    // Every seventh line is a comment holding lone CRs, which count no line. Each appended piece
    // ends in one CR LF, so lines stays the line the next byte lands on.
    input += (lines % 7 == 0) ? "// a\rb\r\n" : "\r\n";
    ++lines;
  }
  input += "  \"never closed";
  const LexResult r = Lex(input);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Line " + std::to_string(lines) + " :  Bad symbol encountered.");

  // At the end of a long file the line is that of the last character read.
  const std::string text = TextOf(input.substr(0, input.rfind('\n') + 1) + "x = 1 last");
  AttributeLexer lexer;
  Begin(lexer, text);
  while (lexer.NextToken() && lexer.Kind() != attrib::kTokEnd) {
  }
  EXPECT_EQ(lexer.Line(), lines);
  lexer.ReleaseBuffer();
  // The line number stays readable after ReleaseBuffer.
  EXPECT_EQ(lexer.Line(), lines);  // kept once the buffer is gone
}

TEST_F(LexerTest, OverlongTokensNeverOverrunTheTextBuffer) {
  // A token of exactly cap bytes fits and cap + 1 fails. A string's quotes do not count, a number
  // with its sign counts every byte, so the f suffix of a cap-byte number overflows, and blanks
  // inside a list count. Comments store nothing, so three times cap bytes of comment still pass.
  const size_t cap = AttributeLexer::kTokenCapacity;
  struct Case {
    std::string input;
    bool ok;
  } cases[] = {
      {"\"" + std::string(cap, 's') + "\"", true},
      {"\"" + std::string(cap + 1, 's') + "\"", false},
      {std::string(cap, 'n'), true},
      {std::string(cap + 1, 'n'), false},
      {std::string(cap + 1, '1'), false},
      {"+" + std::string(cap - 1, '1') + "f", false},  // the suffix itself does not fit
      {"[1," + std::string(cap, ' ') + "2]", false},
      {"//" + std::string(3 * cap, 'c') + "\nx", true},
      {"/*" + std::string(3 * cap, 'c') + "*/x", true},
  };
  for (const auto& c : cases) {
    const LexResult r = Lex(c.input);
    EXPECT_EQ(r.ok, c.ok) << "length " << c.input.size();
    if (!c.ok) {
      EXPECT_EQ(r.message, "Line 1 :  Bad symbol encountered.");
    }
  }
  EXPECT_EQ(Lex("\"" + std::string(cap, 's') + "\"").tokens, "9:" + std::string(cap, 's'));
  EXPECT_EQ(Lex("//" + std::string(3 * cap, 'c') + "\nx").tokens, "4:x");
}

TEST_F(LexerTest, NulByteEndsTheInputAsABadSymbol) {
  // Unlike high bytes, a NUL fails even inside a string or a comment, in the first block or a
  // later one. The line reported is the one holding the NUL: 2 after one break, otherwise 1.
  const std::string inFirstBlock = std::string("x\n\0 y", 5);
  const std::string inLaterBlock = std::string(300, ' ') + "\n" + std::string("x\0y", 3);
  const std::string inString = std::string("\"ab\0cd\"", 7);
  const std::string inComment = std::string("// a\0b\nx", 8);
  for (const auto& [input, line] : {std::pair{inFirstBlock, 2}, {inLaterBlock, 2}, {inString, 1}, {inComment, 1}}) {
    const LexResult r = Lex(input);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.message, "Line " + std::to_string(line) + " :  Bad symbol encountered.");
  }
}

// After the end, NextToken keeps succeeding and returning the end token, and the line stays 1.
TEST_F(LexerTest, EndTokenRepeatsAfterTheEnd) {
  const std::string text = "x";
  AttributeLexer lexer;
  Begin(lexer, text);
  ASSERT_TRUE(lexer.NextToken());
  EXPECT_EQ(lexer.Kind(), attrib::kTokIdentifier);
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(lexer.NextToken());
    EXPECT_EQ(lexer.Kind(), attrib::kTokEnd);
    EXPECT_EQ(lexer.Line(), 1);
  }
}

// Alternating calls on two lexers must not mix their texts, including a longer name and a quoted
// string with a blank.
TEST_F(LexerTest, TwoLexersInterleavedKeepTheirOwnTokens) {
  const std::string a = "alpha \"one\" 111";
  const std::string b = "beta_longer_name \"two two\" -2222";
  AttributeLexer la, lb;
  Begin(la, a);
  Begin(lb, b);
  const char* expectA[] = {"alpha", "one", "111"};
  const char* expectB[] = {"beta_longer_name", "two two", "-2222"};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(la.NextToken());
    ASSERT_TRUE(lb.NextToken());
    EXPECT_EQ(la.Text(), expectA[i]);
    EXPECT_EQ(lb.Text(), expectB[i]);
  }
}

// Without a file name the message starts "Line N :  ", and after SetFileName it starts with the
// quoted name and "line N". The line is 0 because nothing was read. Arguments fill printf-style %s
// fields, and a 5000-byte argument comes back whole.
TEST_F(LexerTest, DiagnosticFormats) {
  AttributeLexer lexer;
  lexer.ReportError("Symbol not found - [%s]:%s", "Tag", "Key");
  EXPECT_EQ(lexer.LastMessage(), "Line 0 :  Symbol not found - [Tag]:Key");
  lexer.SetFileName("ServerData\\Evening.txt");
  lexer.ReportError("Bad symbol encountered.");
  EXPECT_EQ(lexer.LastMessage(), "File \"ServerData\\Evening.txt\", line 0 :  Bad symbol encountered.");
  const std::string longName(5000, 'k');
  lexer.ReportError("duplicate symbol encountered - %s", longName.c_str());
  EXPECT_EQ(lexer.LastMessage(),
            "File \"ServerData\\Evening.txt\", line 0 :  duplicate symbol encountered - " + longName);
}

}  // namespace

}  // namespace attrib_test
