/*
 * Recognises TRUE and FALSE in any case: a name's hash is compared with hashes computed during
 * compilation, and NamesEqual confirms the match, giving the lexer a boolean kind with value 1 or
 * 0.
 */
#include "attrib/Keywords.h"

#include "attrib/NameHash.h"

namespace attrib {
namespace {

struct KeywordEntry {
  std::string_view name;
  uint32_t hash;
  Keyword keyword;
};

constexpr KeywordEntry kKeywords[] = {
    {"TRUE", NameHash("TRUE"), {kTokBoolean, 1}},
    {"FALSE", NameHash("FALSE"), {kTokBoolean, 0}},
};

}  // namespace

const Keyword* FindKeyword(std::string_view name) {
  if (name.size() < 4 || name.size() > 5) return nullptr;  // cheap rejection of ordinary names
  const uint32_t h = NameHash(name);
  for (const auto& k : kKeywords)
    if (k.hash == h && NamesEqual(k.name, name)) return &k.keyword;
  return nullptr;
}

}  // namespace attrib
