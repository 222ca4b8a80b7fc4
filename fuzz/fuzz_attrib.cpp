// Fuzzes the attribute store: the input bytes are parsed as a file's bytes,
// then every typed query (both forms) and Exists run on fixed names and on
// names taken from the input itself.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "attrib/AttributeFile.h"

namespace {

// Up to `limit` runs of name characters found in the input.
std::vector<std::string> NamesIn(const uint8_t* data, size_t size, size_t limit) {
  std::vector<std::string> names;
  std::string current;
  for (size_t i = 0; i <= size && names.size() < limit; ++i) {
    const int c = i < size ? data[i] : 0;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_') {
      current.push_back(static_cast<char>(c));
    } else if (!current.empty()) {
      names.push_back(current);
      current.clear();
    }
  }
  return names;
}

// Consumes every result so the queries cannot be optimised away.
volatile uint64_t g_sink;

void QueryAll(CAttributeFile& store, const char* tag, const char* key) {
  uint64_t s = 0;
  s += store.Exists(tag, key) + store.Exists(tag, nullptr);
  s += static_cast<uint32_t>(store.GetInt(tag, key)) + static_cast<uint32_t>(store.GetInt(tag, key, 1));
  s += store.GetDword(tag, key) + store.GetDword(tag, key, 2);
  s += store.GetByte(tag, key) + store.GetByte(tag, key, 3);
  s += store.GetBool(tag, key) + store.GetBool(tag, key, true);
  s += static_cast<uint64_t>(store.GetFloat(tag, key) != 0) + static_cast<uint64_t>(store.GetFloat(tag, key, 4.f) != 0);
  s += static_cast<uint64_t>(store.GetDouble(tag, key) != 0) +
       static_cast<uint64_t>(store.GetDouble(tag, key, 5.0) != 0);
  s += store.GetString(tag, key).size() + store.GetString(tag, key, "d").size() +
       store.GetString(tag, key, nullptr).size();
  s += static_cast<uint32_t>(store.GetRect(tag, key).left + store.GetRect(tag, key, AttributeRect{}).bottom);
  s += static_cast<uint32_t>(store.GetPoint(tag, key).x + store.GetPoint(tag, key, AttributePoint{}).y);
  s += static_cast<uint64_t>(store.GetVector(tag, key).z != 0) +
       static_cast<uint64_t>(store.GetVector(tag, key, AttributeVector{}).x != 0);
  s += static_cast<uint64_t>(store.GetRange(tag, key).low != 0) +
       static_cast<uint64_t>(store.GetRange(tag, key, AttributeRange{}).high != 0);
  s += store.WasFound() + store.LastMessage().size();
  g_sink = g_sink + s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  CAttributeFile store;
  store.Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.txt");

  const char* fixed[][2] = {{"Server", "Name"},   {"Server", "Port"}, {"Rez", "Rez0"},
                            {"Game", "Friendly"}, {nullptr, "Key"},   {"Server", nullptr}};
  for (const auto& f : fixed) QueryAll(store, f[0], f[1]);

  const std::vector<std::string> names = NamesIn(data, size, 8);
  for (size_t i = 0; i < names.size(); ++i)
    for (size_t j = 0; j < names.size(); ++j) QueryAll(store, names[i].c_str(), names[j].c_str());
  return 0;
}
