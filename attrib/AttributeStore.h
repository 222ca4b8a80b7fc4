// The private state of CAttributeFile: lexer, text pool, tag table with one
// key table per section, and the pools that hold entries (blocks of 64) and
// the rect, point, vector and range payloads (blocks of 8). The parser and
// the look-ups work on it; CAttributeFile's public calls forward here.
#pragma once

#include <string>
#include <string_view>

#include "attrib/AttributeEntry.h"
#include "attrib/AttributeFile.h"
#include "attrib/Lexer.h"
#include "attrib/Pool.h"
#include "attrib/TextPool.h"
#include "attrib/TokenKind.h"

struct CAttributeFile::Impl {
  Impl() = default;
  ~Impl() { Clear(); }

  // Parses a file's stored bytes (see CAttributeFile::Parse).
  bool Parse(std::string bytes, const std::string& fileName);
  // Returns every entry, payload and name to its pool, empties the tables and
  // frees the read buffer.
  void Clear();

  // The entry of tag/key (case ignored), or nullptr; null names find nothing.
  const attrib::AttributeEntry* Find(const char* tag, const char* key) const;
  const attrib::TagNode* FindTag(const char* tag) const;

  // Grammar (one method per rule); each returns false when the parse ends.
  bool ParseFile();
  bool ParseTagHeader();
  bool ParseKeyList();
  bool ParseKeyValue();
  bool ExpectToken(attrib::TokenKind wanted);
  // Converts the current value token into `entry`, reading a cast's number
  // first; false (with a diagnostic) when it is no value.
  bool ConvertValue(attrib::AttributeEntry& entry);
  // Moves a converted compound value into a pooled payload record.
  bool StorePayload(attrib::AttributeEntry& entry, const attrib::AttributeEntry& parsed);
  void FreePayload(attrib::AttributeEntry& entry);

  attrib::AttributeLexer lexer;
  attrib::TextPool texts;
  attrib::TagTable tags;
  attrib::TagNode* currentTag = nullptr;
  std::string currentKey;
  bool found = false;

  attrib::Pool<attrib::TagNode, 8> tagPool;
  attrib::Pool<attrib::KeyNode, 64> entryPool;
  attrib::Pool<AttributeRect, 8> rectPool;
  attrib::Pool<AttributePoint, 8> pointPool;
  attrib::Pool<AttributeVector, 8> vectorPool;
  attrib::Pool<AttributeRange, 8> rangePool;

  // Values of compound tokens wait here until the entry is known not to be a
  // duplicate.
  AttributeRect scratchRect;
  AttributePoint scratchPoint;
  AttributeVector scratchVector;
  AttributeRange scratchRange;
};
