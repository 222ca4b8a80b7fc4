// Public face of the store: Load, Exists and the typed queries. Each query
// accepts only the value types that match its result and otherwise returns
// the caller's default; the found flag tells the cases apart.
#include "attrib/AttributeFile.h"

#include <cfloat>
#include <climits>
#include <optional>

#include "attrib/AttributeStore.h"

using attrib::AttributeEntry;
using attrib::AttributeType;

namespace {

// Shared read-only defaults of the compound queries without a default.
template <class T>
const T& ZeroRecord() {
  // A function-local static, so the reference a no-default compound query returns on a miss stays
  // valid for the rest of the program; the records' member defaults make every field zero.
  static const T zero{};
  return zero;
}

// Keeps a null tag or key out of the %s of the not-found message, which the no-default queries
// reach with whatever names they were given.
const char* Printable(const char* name) { return name != nullptr ? name : "(null)"; }

}  // namespace

CAttributeFile::CAttributeFile() : impl_(std::make_unique<Impl>()) {}
CAttributeFile::~CAttributeFile() = default;

// ReadFile yields no value when the file cannot be read, and the && then skips Parse, so the store
// keeps what it held; otherwise the buffer is moved into Impl::Parse.
bool CAttributeFile::Load(const std::string& fileName, platform::FileSystem& files) {
  std::optional<std::string> bytes = files.ReadFile(fileName);
  return bytes && impl_->Parse(std::move(*bytes), fileName);
}

// Impl::Parse takes its buffer by value, so the view is copied first and the caller may release it
// once this returns.
bool CAttributeFile::Parse(std::string_view bytes, const std::string& fileName) {
  return impl_->Parse(std::string(bytes), fileName);
}

// A bare lookup that leaves found and the last message alone, so it can test for a key before a
// typed query.
bool CAttributeFile::Exists(const char* tag, const char* key) const {
  const attrib::TagNode* t = impl_->FindTag(tag);
  if (t == nullptr) return false;
  return key == nullptr || t->keys.Find(key) != nullptr;
}

// Yields 0 when the tag is missing, the key is null or the section lacks it; a recorded line
// counts from 1, so 0 cannot be a real line.
int32_t CAttributeFile::KeyLine(const char* tag, const char* key) const {
  const attrib::TagNode* t = impl_->FindTag(tag);
  const attrib::KeyNode* k = t != nullptr && key != nullptr ? t->keys.Find(key) : nullptr;
  return k != nullptr ? k->line : 0;
}

const char* CAttributeFile::KeyKind(const char* tag, const char* key) const {
  const attrib::AttributeEntry* e = impl_->Find(tag, key);
  if (e == nullptr) return "";
  switch (e->type) {
    case attrib::AttributeType::kInt:
      return "integer";
    case attrib::AttributeType::kDword:
      return "dword";
    case attrib::AttributeType::kByte:
      return "byte";
    case attrib::AttributeType::kBool:
      return "bool";
    case attrib::AttributeType::kDouble:
      return "double";
    case attrib::AttributeType::kFloat:
      return "float";
    case attrib::AttributeType::kString:
      return "text";
    case attrib::AttributeType::kRect:
      return "rect";
    case attrib::AttributeType::kPoint:
      return "point";
    case attrib::AttributeType::kVector:
      return "vector";
    case attrib::AttributeType::kRange:
      return "range";
  }
  return "";
}

bool CAttributeFile::WasFound() const { return impl_->found; }
const std::string& CAttributeFile::LastMessage() const { return impl_->lexer.LastMessage(); }
const std::string& CAttributeFile::FileName() const { return impl_->lexer.FileName(); }

// accept(entry, out) stores the value and returns true when the entry's type
// is one the query takes.
template <class T, class Accept>
T CAttributeFile::Query(const char* tag, const char* key, T defaultValue, Accept accept) {
  // found is set first and cleared on both failures; a missing key returns quietly, a key of
  // another type writes a diagnostic. Example: GetInt on a key holding 2.5 finds a kDouble entry,
  // the lambda refuses it, LastMessage becomes "Type mismatch - [tag]:key" and the default comes
  // back with WasFound() false.
  impl_->found = true;
  const AttributeEntry* e = impl_->Find(tag, key);
  if (e == nullptr) {
    impl_->found = false;
    return defaultValue;
  }
  T out = defaultValue;
  if (accept(*e, out)) return out;
  impl_->lexer.ReportError("Type mismatch - [%s]:%s", tag, key);
  impl_->found = false;
  return defaultValue;
}

void CAttributeFile::ReportNotFound(const char* tag, const char* key) {
  // Reads the flag the query just left, so it must follow that query directly; after a type
  // mismatch found is false too, so this diagnostic is written after the mismatch one.
  if (!impl_->found) impl_->lexer.ReportError("Symbol not found - [%s]:%s", Printable(tag), Printable(key));
}

int32_t CAttributeFile::GetInt(const char* tag, const char* key, int32_t defaultValue) {
  // Only kInt is taken; a dword or byte entry is a mismatch even when its value would fit.
  return Query(tag, key, defaultValue, [](const AttributeEntry& e, int32_t& out) {
    if (e.type != AttributeType::kInt) return false;
    out = e.value.i;
    return true;
  });
}

uint32_t CAttributeFile::GetDword(const char* tag, const char* key, uint32_t defaultValue) {
  return Query(tag, key, defaultValue, [](const AttributeEntry& e, uint32_t& out) {
    if (e.type != AttributeType::kDword) return false;
    out = e.value.dword;
    return true;
  });
}

uint8_t CAttributeFile::GetByte(const char* tag, const char* key, uint8_t defaultValue) {
  return Query(tag, key, defaultValue, [](const AttributeEntry& e, uint8_t& out) {
    if (e.type != AttributeType::kByte) return false;
    out = e.value.byte;
    return true;
  });
}

bool CAttributeFile::GetBool(const char* tag, const char* key, bool defaultValue) {
  return Query(tag, key, defaultValue, [](const AttributeEntry& e, bool& out) {
    if (e.type != AttributeType::kBool) return false;
    out = e.value.boolean;
    return true;
  });
}

float CAttributeFile::GetFloat(const char* tag, const char* key, float defaultValue) {
  // An integer entry is converted too, rounding past 2^24: 16777217 reads as 16777216.0f. A double
  // entry is refused.
  return Query(tag, key, defaultValue, [](const AttributeEntry& e, float& out) {
    if (e.type == AttributeType::kFloat)
      out = e.value.single;
    else if (e.type == AttributeType::kInt)
      out = static_cast<float>(e.value.i);
    else
      return false;
    return true;
  });
}

double CAttributeFile::GetDouble(const char* tag, const char* key, double defaultValue) {
  // Every int32_t converts to double exactly; a float entry is refused.
  return Query(tag, key, defaultValue, [](const AttributeEntry& e, double& out) {
    if (e.type == AttributeType::kDouble)
      out = e.value.real;
    else if (e.type == AttributeType::kInt)
      out = e.value.i;
    else
      return false;
    return true;
  });
}

std::string CAttributeFile::GetString(const char* tag, const char* key, const char* defaultValue) {
  // A null default becomes an empty text; the query works on the pooled pointer, and only the
  // returned std::string is a copy.
  const char* text =
      Query(tag, key, defaultValue != nullptr ? defaultValue : "", [](const AttributeEntry& e, const char*& out) {
        if (e.type != AttributeType::kString) return false;
        out = e.value.text;
        return true;
      });
  return text;
}

const AttributeRect& CAttributeFile::GetRect(const char* tag, const char* key, const AttributeRect& defaultValue) {
  // As in the three below, the query runs on pointers defaulting to &defaultValue, so on a miss
  // the returned reference is the caller's own object and lives only as long as it; on a hit it is
  // the pooled record, living with the store.
  return *Query(tag, key, &defaultValue, [](const AttributeEntry& e, const AttributeRect*& out) {
    if (e.type != AttributeType::kRect) return false;
    out = e.value.rect;
    return true;
  });
}

const AttributePoint& CAttributeFile::GetPoint(const char* tag, const char* key, const AttributePoint& defaultValue) {
  return *Query(tag, key, &defaultValue, [](const AttributeEntry& e, const AttributePoint*& out) {
    if (e.type != AttributeType::kPoint) return false;
    out = e.value.point;
    return true;
  });
}

const AttributeVector& CAttributeFile::GetVector(const char* tag, const char* key,
                                                 const AttributeVector& defaultValue) {
  return *Query(tag, key, &defaultValue, [](const AttributeEntry& e, const AttributeVector*& out) {
    if (e.type != AttributeType::kVector) return false;
    out = e.value.vector;
    return true;
  });
}

const AttributeRange& CAttributeFile::GetRange(const char* tag, const char* key, const AttributeRange& defaultValue) {
  return *Query(tag, key, &defaultValue, [](const AttributeEntry& e, const AttributeRange*& out) {
    if (e.type != AttributeType::kRange) return false;
    out = e.value.range;
    return true;
  });
}

// The forms without a default also record when nothing usable was found.
#define KORM_NO_DEFAULT_QUERY(Result, Name, Default)              \
  Result CAttributeFile::Name(const char* tag, const char* key) { \
    Result value = Name(tag, key, Default);                       \
    ReportNotFound(tag, key);                                     \
    return value;                                                 \
  }
// Example: GetFloat(tag, key) on a missing key returns FLT_MIN, the smallest positive normal float
// rather than 0, and leaves "Symbol not found - [tag]:key" in LastMessage; WasFound() tells such a
// result from a stored value.
KORM_NO_DEFAULT_QUERY(int32_t, GetInt, INT32_MIN)
KORM_NO_DEFAULT_QUERY(uint32_t, GetDword, 0u)
KORM_NO_DEFAULT_QUERY(uint8_t, GetByte, uint8_t{0})
KORM_NO_DEFAULT_QUERY(bool, GetBool, false)
KORM_NO_DEFAULT_QUERY(float, GetFloat, FLT_MIN)
KORM_NO_DEFAULT_QUERY(double, GetDouble, DBL_MIN)
KORM_NO_DEFAULT_QUERY(std::string, GetString, "")
KORM_NO_DEFAULT_QUERY(const AttributeRect&, GetRect, ZeroRecord<AttributeRect>())
KORM_NO_DEFAULT_QUERY(const AttributePoint&, GetPoint, ZeroRecord<AttributePoint>())
KORM_NO_DEFAULT_QUERY(const AttributeVector&, GetVector, ZeroRecord<AttributeVector>())
KORM_NO_DEFAULT_QUERY(const AttributeRange&, GetRange, ZeroRecord<AttributeRange>())
#undef KORM_NO_DEFAULT_QUERY
