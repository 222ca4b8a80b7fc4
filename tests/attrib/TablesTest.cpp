/*
 * Tests the building blocks under the attribute store directly: the chained name table and its
 * prime bucket counts, the paired name hashes, the block pool, and the text interning pool. Node
 * carries only what NameTable reads from an entry: a name, its precomputed hash, and a next link
 * for chaining.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "attrib/NameTable.h"
#include "attrib/Pool.h"
#include "attrib/TextPool.h"

namespace attrib_test {

namespace {

struct Node {
  std::string_view name;
  uint32_t hash = 0;
  Node* next = nullptr;
};

TEST(NameTable, GrowsThroughThePrimeSequenceAndKeepsEveryName) {
  attrib::NameTable<Node, attrib::CaseInsensitiveNames> table;
  std::vector<std::string> names;
  for (int i = 0; i < 1600; ++i) names.push_back("Name" + std::to_string(i));
  // The vector is sized once, so node addresses never move while the table holds pointers to them.
  std::vector<Node> nodes(names.size());
  struct Step {
    size_t count, buckets;
  } steps[] = {{193, 193}, {194, 389}, {389, 389}, {390, 769}, {770, 1543}, {1544, 3079}};
  size_t inserted = 0;
  for (const auto& s : steps) {
    for (; inserted < s.count; ++inserted) {
      nodes[inserted].name = names[inserted];
      // The stored hash must be NameHash, because Find compares against that hash.
      nodes[inserted].hash = attrib::NameHash(names[inserted]);
      table.Insert(&nodes[inserted]);
    }
    EXPECT_EQ(table.BucketCount(), s.buckets) << "after " << s.count;
  }
  for (size_t i = 0; i < inserted; ++i) {
    std::string upper = names[i];
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Lookups in upper case must still find each node, since the table ignores case.
    ASSERT_EQ(table.Find(upper), &nodes[i]);
  }
  EXPECT_EQ(table.Find("Name1544"), nullptr);
  // Reset empties the table and returns it to its first size of 193.
  table.Reset();
  EXPECT_EQ(table.BucketCount(), 193u);
  EXPECT_EQ(table.Find("Name1"), nullptr);
}

TEST(NameHash, BothHashesInOnePassMatchTheSeparateOnes) {
  // The names include characters just outside A-Z and a-z, so case folding is checked at the edges
  // of each range.
  std::vector<std::string> names = {"", "Server", "SERVER", "Key_1", "[]^_`{", "@AZaz["};
  for (int b = 1; b < 256; ++b) names.push_back(std::string(1, static_cast<char>(b)) + "Zz");
  for (const std::string& n : names) {
    const attrib::NameHashes h = attrib::HashBoth(n);
    EXPECT_EQ(h.name, attrib::NameHash(n)) << n;
    EXPECT_EQ(h.text, attrib::TextHash(n)) << n;
  }
  // The name hash ignores case, while the text hash does not.
  EXPECT_EQ(attrib::HashBoth("KEY").name, attrib::HashBoth("key").name);
  EXPECT_NE(attrib::HashBoth("KEY").text, attrib::HashBoth("key").text);
}

TEST(NameTable, NextPrime) {
  // NextTablePrime returns the smallest prime in the sequence that is at or above n, so 53 maps to
  // itself.
  const std::pair<size_t, size_t> cases[] = {{0, 53},    {53, 53},     {54, 97},
                                             {194, 389}, {1544, 3079}, {4000000000u, 4294967291u}};
  for (const auto& [n, prime] : cases) EXPECT_EQ(attrib::NextTablePrime(n), prime) << n;
}

TEST(Pool, ReusesReturnedItemsAndGrowsByBlocks) {
  // Items are allocated in blocks of eight.
  attrib::Pool<int, 8> pool;
  std::vector<int*> items;
  for (int i = 0; i < 8; ++i) items.push_back(pool.Create(i));
  EXPECT_EQ(pool.BlockCount(), 1u);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(*items[i], i);
  int* returned = items[3];
  pool.Destroy(returned);
  // A destroyed slot is handed out again before any new block is made.
  EXPECT_EQ(pool.Create(42), returned);
  EXPECT_EQ(pool.BlockCount(), 1u);
  int* ninth = pool.Create(9);
  EXPECT_EQ(pool.BlockCount(), 2u);
  EXPECT_EQ(*ninth, 9);
  // Adding a second block leaves items in the first block in place.
  EXPECT_EQ(*items[0], 0);
}

TEST(TextPool, KeepsOneCopyPerExactText) {
  attrib::TextPool pool;
  const std::string_view a = pool.Intern("Server");
  // Texts are interned by content, so equal text returns the same storage, while a different case
  // gets its own copy.
  EXPECT_EQ(pool.Intern(std::string("Server")).data(), a.data());
  EXPECT_NE(pool.Intern("server").data(), a.data());
  const std::string big(10000, 'b');
  const std::string_view b = pool.Intern(big);
  std::vector<std::string_view> many;
  for (int i = 0; i < 5000; ++i) many.push_back(pool.Intern("text" + std::to_string(i)));
  EXPECT_EQ(a, "Server");
  // Interned text is followed by a NUL terminator.
  EXPECT_EQ(a.data()[a.size()], '\0');
  EXPECT_EQ(b, big);
  for (int i = 0; i < 5000; ++i) ASSERT_EQ(many[i], "text" + std::to_string(i));
  // The count of 5003 is Server, server, the 10000-character string, and the 5000 numbered texts.
  EXPECT_EQ(pool.Count(), 5003u);
  pool.Clear();
  EXPECT_EQ(pool.Count(), 0u);
  EXPECT_EQ(pool.Intern("Server"), "Server");
}

}  // namespace

}  // namespace attrib_test
