// AttributeEntry: one typed value of a section, and the table nodes that
// hold entries (by key) and sections (by tag). Nodes are allocated from the
// store's pools and refer to pooled names; the store frees them.
#pragma once

#include <cstdint>
#include <string_view>

#include "attrib/AttributeFile.h"
#include "attrib/NameTable.h"

namespace attrib {

enum class AttributeType : uint8_t {
  kInt = 1,
  kDword,
  kByte,
  kBool,
  kDouble,
  kFloat,
  kString,
  kRect,
  kPoint,
  kVector,
  kRange
};

struct AttributeEntry {
  AttributeType type = AttributeType::kInt;
  union {
    int32_t i;
    uint32_t dword;
    uint8_t byte;
    bool boolean;
    double real;
    float single;
    const char* text;  // pooled, zero-terminated
    AttributeRect* rect;
    AttributePoint* point;
    AttributeVector* vector;
    AttributeRange* range;
  } value{};
};

// A key of a section with its entry; node of a section's key table.
struct KeyNode {
  std::string_view name;  // pooled
  uint32_t hash = 0;
  KeyNode* next = nullptr;
  AttributeEntry entry;
  int32_t line = 0;  // where the key was written, counted from 1
};
using KeyTable = NameTable<KeyNode, CaseInsensitiveNames>;

// A section; node of the store's tag table.
struct TagNode {
  std::string_view name;  // pooled
  uint32_t hash = 0;
  TagNode* next = nullptr;
  KeyTable keys;
};
using TagTable = NameTable<TagNode, CaseInsensitiveNames>;

}  // namespace attrib
