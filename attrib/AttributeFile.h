// CAttributeFile: the in-memory form of one attribute file (sections headed
// [Tag], lines Key = value with typed values), loaded once with Load and then
// queried by tag and key. Tag and key look-ups ignore ASCII case.
//
// Ownership: the store owns every text and record it holds; references and
// texts handed out stay valid while the store lives.
// Threads: a store is built, loaded, queried and destroyed on one thread.
// Failures: Load returns false and keeps a diagnostic in LastMessage();
// queries never fail and fall back to defaults (see WasFound).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/os/FileSystem.h"

struct AttributeRect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;  // in the written order
};
struct AttributePoint {
  int32_t x = 0, y = 0;
};
struct AttributeVector {
  double x = 0, y = 0, z = 0;
};
struct AttributeRange {
  double low = 0, high = 0;
};

class CAttributeFile {
 public:
  CAttributeFile();
  virtual ~CAttributeFile();
  CAttributeFile(const CAttributeFile&) = delete;
  CAttributeFile& operator=(const CAttributeFile&) = delete;

  // Reads one file whole through `files` and parses it (Parse). False, the
  // store untouched, when it cannot be read or is a folder; else true when
  // the whole file parsed without error. Backslashes in the path are accepted.
  bool Load(const std::string& fileName, platform::FileSystem& files = platform::FileSystem::Default());
  // Parses the bytes of a file as stored (text mode: CR LF reads as LF),
  // adding its sections to the store; `fileName` names it in diagnostics.
  // True when the whole text parsed without error.
  bool Parse(std::string_view bytes, const std::string& fileName);

  // With a null key: whether the tag exists; otherwise whether the tag holds
  // the key. Touches neither the found flag nor the last message.
  bool Exists(const char* tag, const char* key) const;

  int32_t GetInt(const char* tag, const char* key, int32_t defaultValue);
  int32_t GetInt(const char* tag, const char* key);
  uint32_t GetDword(const char* tag, const char* key, uint32_t defaultValue);
  uint32_t GetDword(const char* tag, const char* key);
  uint8_t GetByte(const char* tag, const char* key, uint8_t defaultValue);
  uint8_t GetByte(const char* tag, const char* key);
  bool GetBool(const char* tag, const char* key, bool defaultValue);
  bool GetBool(const char* tag, const char* key);
  float GetFloat(const char* tag, const char* key, float defaultValue);
  float GetFloat(const char* tag, const char* key);
  double GetDouble(const char* tag, const char* key, double defaultValue);
  double GetDouble(const char* tag, const char* key);
  std::string GetString(const char* tag, const char* key, const char* defaultValue);
  std::string GetString(const char* tag, const char* key);
  const AttributeRect& GetRect(const char* tag, const char* key, const AttributeRect& defaultValue);
  const AttributeRect& GetRect(const char* tag, const char* key);
  const AttributePoint& GetPoint(const char* tag, const char* key, const AttributePoint& defaultValue);
  const AttributePoint& GetPoint(const char* tag, const char* key);
  const AttributeVector& GetVector(const char* tag, const char* key, const AttributeVector& defaultValue);
  const AttributeVector& GetVector(const char* tag, const char* key);
  const AttributeRange& GetRange(const char* tag, const char* key, const AttributeRange& defaultValue);
  const AttributeRange& GetRange(const char* tag, const char* key);

  // Where tag/key was written (line counted from 1) and the kind of its
  // value ("integer", "float", "text", ...), so a caller can tell the
  // operator about a value it could not use; 0 and "" when absent. Touch
  // neither the found flag nor the last message.
  int32_t KeyLine(const char* tag, const char* key) const;
  const char* KeyKind(const char* tag, const char* key) const;

  // Whether the last typed query found its key with an accepted type.
  bool WasFound() const;

  // The last diagnostic ("File \"name\", line N :  reason"), empty if none.
  const std::string& LastMessage() const;
  // Name of the file being or last loaded; empty if none.
  const std::string& FileName() const;

 private:
  struct Impl;  // lexer, text pool, tables and pools (attrib/AttributeStore.h)
  std::unique_ptr<Impl> impl_;

  template <class T, class Accept>
  T Query(const char* tag, const char* key, T defaultValue, Accept accept);
  void ReportNotFound(const char* tag, const char* key);
};
