#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <string>

#include "attrib/AttributeFile.h"
#include "platform/os/MemoryFileSystem.h"

namespace attrib_test {

namespace {

// Byte 300 is read back as 44 (300 - 256). The literal 1.5f is a float while 1.5 is a double. Rect
// uses parentheses with four integers, Point two integers, Vector angle brackets with three reals,
// and Range square brackets with two reals.
constexpr const char* kTypesFile =
    "[Types]\n"
    "Int = -42\n"
    "Dword = (DWORD) 4294967295\n"
    "Byte = (BYTE) 300\n"
    "Bool = TRUE\n"
    "No = false\n"
    "Double = 1.5\n"
    "Float = 1.5f\n"
    "FloatCast = (FLOAT) 2.25\n"
    "String = \"Mixed \"\"Case\"\" Text\"\n"
    "Rect = (1, -2, 3, 4)\n"
    "Point = ( 5 , 6 )\n"
    "Vector = <1.5, -2, 3e2>\n"
    "Range = [ -1.5, 2.5 ]\n"
    "Three = 3\n";
// This must equal the number of lines in kTypesFile, since every message after the load names this
// line.
constexpr int kLastLine = 15;

class QueryTest : public ::testing::Test {
 protected:
  // An ASSERT failing inside SetUp stops the test before its body runs.
  void SetUp() override {
    path = files.Put("types.txt", kTypesFile);
    ASSERT_TRUE(store.Load(path, files)) << store.LastMessage();
  }
  std::string Message(const std::string& reason) const {
    return "File \"" + path + "\", line " + std::to_string(kLastLine) + " :  " + reason;
  }

  platform::MemoryFileSystem files;
  std::string path;
  CAttributeFile store;
};

// Each query, called with a default that no stored value equals; reports
// whether the default came back.
struct QueryKind {
  const char* name;
  std::function<bool(CAttributeFile&, const char*)> returnsDefault;
  // These are the keys whose stored type this query must accept; every other key should give a
  // type mismatch.
  std::set<std::string> accepts;
};

// Compound getters return references, so a fallback is detected by address: the default object
// itself comes back.
const AttributeRect kRect{9, 9, 9, 9};
const AttributePoint kPoint{9, 9};
const AttributeVector kVector{9, 9, 9};
const AttributeRange kRange{9, 9};

std::vector<QueryKind> Queries() {
  // Integer values can be read as float and as double, but a double literal is not a float and a
  // float literal is not a double. DWORD and BYTE casts can be read only by their own getters.
  return {
      {"GetInt", [](CAttributeFile& s, const char* k) { return s.GetInt("Types", k, 99) == 99; }, {"Int", "Three"}},
      {"GetDword", [](CAttributeFile& s, const char* k) { return s.GetDword("Types", k, 99) == 99; }, {"Dword"}},
      {"GetByte", [](CAttributeFile& s, const char* k) { return s.GetByte("Types", k, 99) == 99; }, {"Byte"}},
      {"GetBool",
       [](CAttributeFile& s, const char* k) {
         // Both defaults, so a value that merely equals one cannot hide a fallback.
         const bool a = s.GetBool("Types", k, true);
         // WasFound is read between the two calls because the second call overwrites it.
         const bool foundA = s.WasFound();
         const bool b = s.GetBool("Types", k, false);
         // A default came back only if the first call missed and each result equals the default it
         // was given.
         return !foundA && a && !b;
       },
       {"Bool", "No"}},
      {"GetFloat",
       [](CAttributeFile& s, const char* k) { return s.GetFloat("Types", k, 99.f) == 99.f; },
       {"Float", "FloatCast", "Int", "Three"}},
      {"GetDouble",
       [](CAttributeFile& s, const char* k) { return s.GetDouble("Types", k, 99.0) == 99.0; },
       {"Double", "Int", "Three"}},
      {"GetString",
       [](CAttributeFile& s, const char* k) { return s.GetString("Types", k, "dflt") == "dflt"; },
       {"String"}},
      {"GetRect", [](CAttributeFile& s, const char* k) { return &s.GetRect("Types", k, kRect) == &kRect; }, {"Rect"}},
      {"GetPoint",
       [](CAttributeFile& s, const char* k) { return &s.GetPoint("Types", k, kPoint) == &kPoint; },
       {"Point"}},
      {"GetVector",
       [](CAttributeFile& s, const char* k) { return &s.GetVector("Types", k, kVector) == &kVector; },
       {"Vector"}},
      {"GetRange",
       [](CAttributeFile& s, const char* k) { return &s.GetRange("Types", k, kRange) == &kRange; },
       {"Range"}},
  };
}

TEST_F(QueryTest, EachQueryAcceptsOnlyItsOwnTypes) {
  // These are all 14 keys of kTypesFile, so every getter is tried against every stored type.
  const char* keys[] = {"Int",       "Dword",  "Byte", "Bool",  "No",     "Double", "Float",
                        "FloatCast", "String", "Rect", "Point", "Vector", "Range",  "Three"};
  for (const auto& q : Queries()) {
    for (const char* key : keys) {
      const bool accepted = q.accepts.count(key) != 0;
      // The query runs before WasFound is read, because the flag reflects only the most recent
      // call.
      const bool gotDefault = q.returnsDefault(store, key);
      EXPECT_EQ(store.WasFound(), accepted) << q.name << " " << key;
      EXPECT_EQ(gotDefault, !accepted) << q.name << " " << key;
      if (!accepted) {
        // A mismatch is reported even though a default was passed, unlike a missing key.
        EXPECT_EQ(store.LastMessage(), Message(std::string("Type mismatch - [Types]:") + key)) << q.name;
      }
    }
  }
}

TEST_F(QueryTest, StoredValuesComeBackAsWritten) {
  EXPECT_EQ(store.GetInt("Types", "Int"), -42);
  EXPECT_EQ(store.GetDword("Types", "Dword"), 4294967295u);
  // A value of 300 stored as a BYTE wraps to 44.
  EXPECT_EQ(store.GetByte("Types", "Byte"), 44);
  EXPECT_TRUE(store.GetBool("Types", "Bool"));
  EXPECT_FALSE(store.GetBool("Types", "No", true));
  EXPECT_EQ(store.GetDouble("Types", "Double"), 1.5);
  EXPECT_EQ(store.GetFloat("Types", "Float"), 1.5f);
  EXPECT_EQ(store.GetFloat("Types", "FloatCast"), 2.25f);
  // An integer literal read through the floating getters widens exactly, here to 3.
  EXPECT_EQ(store.GetFloat("Types", "Three"), 3.0f);
  EXPECT_EQ(store.GetDouble("Types", "Three"), 3.0);
  EXPECT_EQ(store.GetString("Types", "String"), "Mixed \"Case\" Text");
  const AttributeRect& r = store.GetRect("Types", "Rect");
  EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{1, -2, 3, 4}));
  const AttributePoint& p = store.GetPoint("Types", "Point");
  EXPECT_EQ((std::array{p.x, p.y}), (std::array{5, 6}));
  const AttributeVector& v = store.GetVector("Types", "Vector");
  EXPECT_EQ((std::array{v.x, v.y, v.z}), (std::array{1.5, -2.0, 300.0}));
  const AttributeRange& g = store.GetRange("Types", "Range");
  EXPECT_EQ((std::array{g.low, g.high}), (std::array{-1.5, 2.5}));
  EXPECT_TRUE(store.WasFound());
  // Reads that find their value leave the message empty.
  EXPECT_EQ(store.LastMessage(), "");
}

TEST_F(QueryTest, LookupsIgnoreCaseButStringsKeepIt) {
  // Section and key match in any case, but the string value keeps its own case, with each doubled
  // quote collapsed to one.
  EXPECT_EQ(store.GetString("TYPES", "string", ""), "Mixed \"Case\" Text");
  EXPECT_TRUE(store.WasFound());
  EXPECT_EQ(store.GetInt("types", "INT", 0), -42);
  EXPECT_TRUE(store.Exists("tYpEs", "rEcT"));
}

TEST_F(QueryTest, MissingKeysGiveDefaults) {
  EXPECT_EQ(store.GetInt("Types", "Missing", 7), 7);
  EXPECT_FALSE(store.WasFound());
  EXPECT_EQ(store.LastMessage(), "");  // the form with a default stays quiet

  // The built-in defaults are INT_MIN, 0, false, FLT_MIN and DBL_MIN (the smallest positive normal
  // values, not zero), an empty string, and compounds with every field zero.
  struct Case {
    const char* name;
    std::function<bool(CAttributeFile&)> isBuiltInDefault;
  } cases[] = {
      {"GetInt", [](CAttributeFile& s) { return s.GetInt("Types", "Missing") == INT_MIN; }},
      {"GetDword", [](CAttributeFile& s) { return s.GetDword("Types", "Missing") == 0u; }},
      {"GetByte", [](CAttributeFile& s) { return s.GetByte("Types", "Missing") == 0; }},
      {"GetBool", [](CAttributeFile& s) { return !s.GetBool("Types", "Missing"); }},
      {"GetFloat", [](CAttributeFile& s) { return s.GetFloat("Types", "Missing") == FLT_MIN; }},
      {"GetDouble", [](CAttributeFile& s) { return s.GetDouble("Types", "Missing") == DBL_MIN; }},
      {"GetString", [](CAttributeFile& s) { return s.GetString("Types", "Missing").empty(); }},
      {"GetRect",
       [](CAttributeFile& s) {
         const auto& r = s.GetRect("Types", "Missing");
         return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0;
       }},
      {"GetPoint",
       [](CAttributeFile& s) {
         const auto& p = s.GetPoint("Types", "Missing");
         return p.x == 0 && p.y == 0;
       }},
      {"GetVector",
       [](CAttributeFile& s) {
         const auto& v = s.GetVector("Types", "Missing");
         return v.x == 0 && v.y == 0 && v.z == 0;
       }},
      {"GetRange",
       [](CAttributeFile& s) {
         const auto& g = s.GetRange("Types", "Missing");
         return g.low == 0 && g.high == 0;
       }},
  };
  for (const auto& c : cases) {
    store.GetInt("Types", "Int");  // found: resets flag and message state
    EXPECT_TRUE(c.isBuiltInDefault(store)) << c.name;
    EXPECT_FALSE(store.WasFound()) << c.name;
    // Each call without a default records Symbol not found with the file's path and last line.
    EXPECT_EQ(store.LastMessage(), Message("Symbol not found - [Types]:Missing")) << c.name;
  }
}

TEST_F(QueryTest, MismatchWithoutDefaultReportsNotFoundLast) {
  // Without a default, a type mismatch ends as not found: INT_MIN comes back and the message reads
  // Symbol not found rather than Type mismatch.
  EXPECT_EQ(store.GetInt("Types", "Bool"), INT_MIN);
  EXPECT_FALSE(store.WasFound());
  EXPECT_EQ(store.LastMessage(), Message("Symbol not found - [Types]:Bool"));
}

TEST_F(QueryTest, CompoundDefaultsAreSharedAndStoredRecordsStable) {
  CAttributeFile other;
  // The built-in compound defaults are single objects shared by all stores, so even a store that
  // never loaded returns the same address.
  EXPECT_EQ(&store.GetRect("Types", "Missing"), &other.GetRect("X", "Y"));
  EXPECT_EQ(&store.GetRange("Types", "Missing"), &other.GetRange("X", "Y"));
  // A stored record is returned by reference to the same object on every lookup, whatever the case
  // of the names.
  const AttributeVector* first = &store.GetVector("Types", "Vector");
  EXPECT_EQ(first, &store.GetVector("types", "VECTOR"));
}

TEST_F(QueryTest, NullNamesFindNothing) {
  EXPECT_EQ(store.GetInt(nullptr, "Int", 5), 5);
  EXPECT_FALSE(store.WasFound());
  // A null key with a null default yields an empty string.
  EXPECT_EQ(store.GetString("Types", nullptr, nullptr), "");
  EXPECT_FALSE(store.WasFound());
  EXPECT_EQ(store.GetInt("Types", nullptr), INT_MIN);
  // A null key is printed as (null) in the message.
  EXPECT_EQ(store.LastMessage(), Message("Symbol not found - [Types]:(null)"));
  // With a null key, Exists only asks whether the section is there.
  EXPECT_TRUE(store.Exists("Types", nullptr));
}

TEST_F(QueryTest, ExistsTouchesNeitherFlagNorMessage) {
  store.GetInt("Types", "Int");
  // A failed Exists leaves WasFound true from the GetInt before it.
  EXPECT_FALSE(store.Exists("Types", "Missing"));
  EXPECT_TRUE(store.WasFound());
  store.GetInt("Types", "Missing");
  const std::string message = store.LastMessage();
  // A successful Exists leaves the flag false and the message unchanged.
  EXPECT_TRUE(store.Exists("Types", "Int"));
  EXPECT_FALSE(store.WasFound());
  EXPECT_EQ(store.LastMessage(), message);
}

TEST(QueryFreshStore, QueriesBeforeAnyLoad) {
  CAttributeFile store;
  EXPECT_FALSE(store.WasFound());
  EXPECT_EQ(store.GetInt("Server", "Port", 27888), 27888);
  EXPECT_EQ(store.GetString("Rez", "Rez0"), "");
  EXPECT_EQ(store.LastMessage(), "Line 0 :  Symbol not found - [Rez]:Rez0");
}

TEST(QueryValues, NumbersAtAndBeyondTheirLimits) {
  platform::MemoryFileSystem files;
  CAttributeFile store;
  ASSERT_TRUE(
      store.Load(files.Put("limits.txt",
                           "[N]\n"
                           "MaxInt = 2147483647\nMinInt = -2147483648\n"
                           "BigInt = 99999999999999999999\nSmallInt = -99999999999999999999\n"
                           "Octal = 010\nPlus = +12\n"
                           "MaxDword = (DWORD) +4294967295\nBigDword = (DWORD) 4294967296\n"
                           "Byte255 = (BYTE) 255\nByte256 = (BYTE) 256\n"
                           "HugeDouble = +1e999\nTinyDouble = -1e-999\nLongDouble = 0.000000000000000000001e21\n"
                           "HugeFloat = +1e39f\nHugeFloatCast = (FLOAT) -1e39\n"
                           "SpacedRect = (1 , 2 ,3 , 4 )\nSpacedRange = [ 1 , 2 ]\nSpacedVector = < 1 ,2 , 3 >\n"
                           "BigPoint = (99999999999, -99999999999)\n"),
                 files))
      << store.LastMessage();
  EXPECT_EQ(store.GetInt("N", "MaxInt"), INT_MAX);
  EXPECT_EQ(store.GetInt("N", "MinInt"), INT_MIN);
  // Integers beyond the int range clamp to INT_MAX and INT_MIN instead of wrapping.
  EXPECT_EQ(store.GetInt("N", "BigInt"), INT_MAX);
  EXPECT_EQ(store.GetInt("N", "SmallInt"), INT_MIN);
  // A leading zero does not mean octal: 010 reads as ten.
  EXPECT_EQ(store.GetInt("N", "Octal"), 10);
  EXPECT_EQ(store.GetInt("N", "Plus"), 12);
  EXPECT_EQ(store.GetDword("N", "MaxDword"), 4294967295u);
  // A DWORD clamps at 4294967295, while a BYTE wraps, so 256 becomes 0.
  EXPECT_EQ(store.GetDword("N", "BigDword"), 4294967295u);
  EXPECT_EQ(store.GetByte("N", "Byte255"), 255);
  EXPECT_EQ(store.GetByte("N", "Byte256"), 0);
  // A double that overflows becomes HUGE_VAL, and -1e-999 underflows to negative zero, which is
  // still reported as found.
  EXPECT_EQ(store.GetDouble("N", "HugeDouble"), HUGE_VAL);
  const double tiny = store.GetDouble("N", "TinyDouble");
  EXPECT_TRUE(store.WasFound());
  EXPECT_TRUE(tiny == 0.0 && std::signbit(tiny));
  // The long mantissa times its exponent is 1e-21 times 1e21, which is exactly 1.
  EXPECT_EQ(store.GetDouble("N", "LongDouble"), 1.0);
  EXPECT_EQ(store.GetFloat("N", "HugeFloat"), HUGE_VALF);
  EXPECT_EQ(store.GetFloat("N", "HugeFloatCast"), -HUGE_VALF);
  // Spaces may sit on either side of the commas and brackets in compound values.
  const AttributeRect& r = store.GetRect("N", "SpacedRect");
  EXPECT_EQ((std::array{r.left, r.top, r.right, r.bottom}), (std::array{1, 2, 3, 4}));
  const AttributeRange& g = store.GetRange("N", "SpacedRange");
  EXPECT_EQ((std::array{g.low, g.high}), (std::array{1.0, 2.0}));
  const AttributeVector& v = store.GetVector("N", "SpacedVector");
  EXPECT_EQ((std::array{v.x, v.y, v.z}), (std::array{1.0, 2.0, 3.0}));
  const AttributePoint& p = store.GetPoint("N", "BigPoint");
  // Point components clamp like ints: 99999999999 becomes INT_MAX.
  EXPECT_EQ((std::array{p.x, p.y}), (std::array{INT_MAX, INT_MIN}));
}

}  // namespace

}  // namespace attrib_test
