// The attribute-file grammar: a file is a sequence of sections, a section is
// a tag header "[Name]" followed by zero or more "Key = value" pairs. Line
// breaks carry no meaning; only the token sequence counts.
#include "attrib/AttributeStore.h"
#include "attrib/ValueText.h"
#include "platform/os/TextFile.h"

using namespace attrib;

namespace {
// ExpectToken records this text for an unexpected token; ParseKeyList records the next one, with
// its period, for a stray token after a value.
constexpr const char* kFormatError = "A formatting error in the attribute file was encountered";
constexpr const char* kFormatErrorAfterValue = "A formatting error in the attribute file was encountered.";
}  // namespace

bool CAttributeFile::Impl::Parse(std::string bytes, const std::string& fileName) {
  const std::string text = platform::TextFromStored(std::move(bytes));
  lexer.Reset();
  currentKey.clear();
  lexer.SetFileName(fileName);
  lexer.Attach(text);
  const bool ok = ParseFile();
  // The lexer keeps only a view of the local text, so that view is dropped before text is
  // destroyed on return.
  lexer.Attach({});
  return ok;
}

bool CAttributeFile::Impl::ParseFile() {
  // NextToken starts from the current character, so the first character has to be read before any
  // token.
  lexer.ReadChar();
  if (!lexer.NextToken()) return false;
  // A file holding only blanks and comments is accepted with no tags.
  if (lexer.Kind() == kTokEnd) return true;
  // Keys before the first header (or any other stray token) end the parse;
  // callers only need the false result.
  if (lexer.Kind() != kTokTagOpen) return false;
  // Each pass starts with '[' as the current token; ParseKeyList returns true only on the end or
  // on '[', which the switch below sorts.
  for (;;) {
    if (!ParseTagHeader()) return false;
    if (!lexer.NextToken()) return false;
    if (lexer.Kind() == kTokIdentifier) {
      if (!ParseKeyList()) return false;
    }
    switch (lexer.Kind()) {
      case kTokEnd:
        return true;
      case kTokTagOpen:
        continue;
      default:
        return false;
    }
  }
}

// Entered with '[' current. The lookup uses the case-free hash from HashBoth, while the name is
// interned under the exact hash, so the stored text keeps its case.
bool CAttributeFile::Impl::ParseTagHeader() {
  if (!ExpectToken(kTokIdentifier)) return false;
  const std::string_view name = lexer.Text();
  const NameHashes hash = HashBoth(name);
  if (tags.Find(name, hash.name) != nullptr) {
    lexer.ReportError("Duplicate tag encountered - %.*s", static_cast<int>(name.size()), name.data());
    return false;
  }
  // The tag is linked before ']' is checked, so a missing bracket still leaves it in tags, where
  // Clear later frees it.
  TagNode* tag = tagPool.Create();
  if (tag == nullptr) return false;
  tag->name = texts.Intern(name, hash.text);
  tag->hash = hash.name;
  tags.Insert(tag);
  currentTag = tag;
  return ExpectToken(kTokTagClose);
}

// Entered with a key identifier current; ParseKeyValue consumes through the value, then the token
// after it decides whether another key follows.
bool CAttributeFile::Impl::ParseKeyList() {
  for (;;) {
    if (!ParseKeyValue()) return false;
    if (!lexer.NextToken()) return false;
    switch (lexer.Kind()) {
      case kTokEnd:
      case kTokTagOpen:
        return true;
      case kTokIdentifier:
        continue;
      default:
        lexer.ReportError("%s", kFormatErrorAfterValue);
        return false;
    }
  }
}

bool CAttributeFile::Impl::ParseKeyValue() {
  // The key is copied out because the next NextToken overwrites the lexer's token text; the line
  // is taken now, while the key is still current.
  currentKey.assign(lexer.Text());
  const int32_t keyLine = lexer.Line();
  const NameHashes hash = HashBoth(currentKey);
  const bool duplicate = currentTag->keys.Find(currentKey, hash.name) != nullptr;
  // A duplicate only records the message and does not stop the parse: the value is still read, so
  // its syntax is checked, then dropped, and a later error overwrites the message.
  if (duplicate) lexer.ReportError("duplicate symbol encountered - %s", currentKey.c_str());
  if (!ExpectToken(kTokEquals)) return false;
  if (!lexer.NextToken()) return false;

  AttributeEntry parsed;
  // Compound values come back pointing at scratch members that the next value reuses; StorePayload
  // copies them into pools before the pair is kept.
  if (!ConvertValue(parsed)) return false;
  if (duplicate) return true;  // the first definition of a key stays

  KeyNode* node = entryPool.Create();
  if (node == nullptr) return true;  // out of memory: the pair is skipped
  if (!StorePayload(node->entry, parsed)) {
    entryPool.Destroy(node);
    return true;
  }
  node->name = texts.Intern(currentKey, hash.text);
  node->hash = hash.name;
  node->line = keyLine;
  currentTag->keys.Insert(node);
  return true;
}

// Reads the next token; a lexer error keeps the lexer's own message, while a wrong kind records
// the format error.
bool CAttributeFile::Impl::ExpectToken(TokenKind wanted) {
  if (!lexer.NextToken()) return false;
  if (lexer.Kind() != wanted) {
    lexer.ReportError("%s", kFormatError);
    return false;
  }
  return true;
}

bool CAttributeFile::Impl::ConvertValue(AttributeEntry& e) {
  switch (lexer.Kind()) {
    // A negative token comes from its own lexer state but is stored like any other int.
    case kTokInteger:
    case kTokNegative:
      e.type = AttributeType::kInt;
      e.value.i = TextToInt(lexer.Text());
      return true;
    // Cast tokens stand before a separate number token, which ExpectToken reads and checks here.
    case kTokDwordCast:
      if (!ExpectToken(kTokInteger)) return false;
      e.type = AttributeType::kDword;
      e.value.dword = TextToDword(lexer.Text());
      return true;
    case kTokByteCast:
      if (!ExpectToken(kTokInteger)) return false;
      e.type = AttributeType::kByte;
      // Only the low 8 bits are kept, so 300 becomes 44.
      e.value.byte = static_cast<uint8_t>(static_cast<uint32_t>(TextToInt(lexer.Text())) & 0xFFu);
      return true;
    case kTokBoolean:
      e.type = AttributeType::kBool;
      // The boolean comes from the keyword's value, not from the token text.
      e.value.boolean = lexer.Value() != 0;
      return true;
    case kTokDouble:
      e.type = AttributeType::kDouble;
      e.value.real = TextToDouble(lexer.Text());
      return true;
    case kTokFloat:
      e.type = AttributeType::kFloat;
      e.value.single = ToFloat(TextToDouble(lexer.Text()));
      return true;
    case kTokFloatCast:
      if (!ExpectToken(kTokDouble)) return false;
      e.type = AttributeType::kFloat;
      e.value.single = ToFloat(TextToDouble(lexer.Text()));
      return true;
    case kTokString:
      e.type = AttributeType::kString;
      e.value.text = texts.Intern(lexer.Text()).data();
      return true;
    case kTokRect:
      e.type = AttributeType::kRect;
      scratchRect = TextToRect(lexer.Text());
      e.value.rect = &scratchRect;
      return true;
    case kTokPoint:
      e.type = AttributeType::kPoint;
      scratchPoint = TextToPoint(lexer.Text());
      e.value.point = &scratchPoint;
      return true;
    case kTokVector:
      e.type = AttributeType::kVector;
      scratchVector = TextToVector(lexer.Text());
      e.value.vector = &scratchVector;
      return true;
    case kTokRange:
      e.type = AttributeType::kRange;
      scratchRange = TextToRange(lexer.Text());
      e.value.range = &scratchRange;
      return true;
    default:
      lexer.ReportError("Invalid token encountered.");
      return false;
  }
}

// Copies every field, then swaps the scratch pointer of a compound value for a pool-owned copy;
// returns false when the pool gives none.
bool CAttributeFile::Impl::StorePayload(AttributeEntry& entry, const AttributeEntry& parsed) {
  entry = parsed;
  switch (parsed.type) {
    case AttributeType::kRect:
      entry.value.rect = rectPool.Create(*parsed.value.rect);
      return entry.value.rect != nullptr;
    case AttributeType::kPoint:
      entry.value.point = pointPool.Create(*parsed.value.point);
      return entry.value.point != nullptr;
    case AttributeType::kVector:
      entry.value.vector = vectorPool.Create(*parsed.value.vector);
      return entry.value.vector != nullptr;
    case AttributeType::kRange:
      entry.value.range = rangePool.Create(*parsed.value.range);
      return entry.value.range != nullptr;
    default:
      return true;
  }
}

void CAttributeFile::Impl::FreePayload(AttributeEntry& entry) {
  switch (entry.type) {
    case AttributeType::kRect:
      rectPool.Destroy(entry.value.rect);
      break;
    case AttributeType::kPoint:
      pointPool.Destroy(entry.value.point);
      break;
    case AttributeType::kVector:
      vectorPool.Destroy(entry.value.vector);
      break;
    case AttributeType::kRange:
      rangePool.Destroy(entry.value.range);
      break;
    default:
      break;
  }
  entry.value.rect = nullptr;
}

// Each tag's keys are freed during that tag's own visit, before the tag node that holds their
// table; ForEach reads the next link first, so destroying the visited node is allowed.
void CAttributeFile::Impl::Clear() {
  tags.ForEach([this](TagNode* tag) {
    tag->keys.ForEach([this](KeyNode* key) {
      FreePayload(key->entry);
      entryPool.Destroy(key);
    });
    tagPool.Destroy(tag);
  });
  tags.Reset();
  currentTag = nullptr;
  // The text pool is cleared last, after every node whose name points into it.
  texts.Clear();
  // The read buffer is freed, but the line reached stays for later messages.
  lexer.ReleaseBuffer();
}

const TagNode* CAttributeFile::Impl::FindTag(const char* tag) const {
  if (tag == nullptr) return nullptr;
  return tags.Find(tag);
}

// Either name may be null; the result points into the key node and stays valid until Clear.
const AttributeEntry* CAttributeFile::Impl::Find(const char* tag, const char* key) const {
  const TagNode* t = FindTag(tag);
  if (t == nullptr || key == nullptr) return nullptr;
  const KeyNode* k = t->keys.Find(key);
  return k == nullptr ? nullptr : &k->entry;
}
