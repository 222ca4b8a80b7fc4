#include "attrib/Lexer.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "attrib/CharClass.h"
#include "attrib/Keywords.h"
#include "attrib/LexTable.h"
#include "platform/TextFile.h"

namespace attrib {

void AttributeLexer::Reset() {
  line_ = 0;
  atLineStart_ = true;
  if (buffer_) buffer_[0] = 0;
  pos_ = end_ = buffer_.get();
  inputEnded_ = false;
  nulByte_ = false;
  current_ = 0;
  kind_ = kTokEnd;
  value_ = 0;
  length_ = 0;
  text_[0] = 0;
}

void AttributeLexer::ReleaseBuffer() {
  buffer_.reset();
  pos_ = end_ = nullptr;
}

bool AttributeLexer::Refill() {
  if (inputEnded_ || input_ == nullptr) {
    inputEnded_ = true;
    return false;
  }
  if (!buffer_) buffer_ = std::make_unique<unsigned char[]>(kBlockSize + 1);
  const size_t n = input_->Read(reinterpret_cast<char*>(buffer_.get()), kBlockSize);
  buffer_[n] = 0;
  pos_ = buffer_.get();
  end_ = pos_ + n;
  if (n == 0) inputEnded_ = true;
  return n != 0;
}

void AttributeLexer::ReadChar() {
  if (pos_ == end_ && !Refill()) {
    current_ = 0;  // the end of the input is on no line of its own
    return;
  }
  const unsigned char c = *pos_++;
  if (atLineStart_) ++line_;
  atLineStart_ = c == '\n';
  current_ = c;
  if (c == 0) {
    // A NUL byte cannot be told apart from the end of the input; the rest of
    // the file is not read and the end token reports it as a bad symbol.
    nulByte_ = true;
    inputEnded_ = true;
    pos_ = end_;
  }
}

bool AttributeLexer::BadSymbol() {
  ReportError("Bad symbol encountered.");
  return false;
}

bool AttributeLexer::NextToken() {
  // The hot state lives in locals: stores into the char buffer may alias any
  // member, which would force a reload of every member per character.
  const unsigned char* pos = pos_;
  const unsigned char* end = end_;
  unsigned char current = current_;
  int32_t line = line_;
  bool atLineStart = atLineStart_;
  size_t length = 0;
  char* const text = text_;

  const auto saveState = [&] {
    pos_ = pos;
    end_ = end;
    current_ = current;
    line_ = line;
    atLineStart_ = atLineStart;
    length_ = length;
  };
  // Same steps as ReadChar().
  const auto advance = [&] {
    if (pos == end) {
      saveState();
      ReadChar();
      pos = pos_;
      end = end_;
      current = current_;
      line = line_;
      atLineStart = atLineStart_;
      return;
    }
    current = *pos++;
    if (atLineStart) ++line;
    atLineStart = current == '\n';
    if (current == 0) {  // a NUL byte in the file: as in ReadChar()
      nulByte_ = true;
      inputEnded_ = true;
      pos = end;
    }
  };
  const auto bad = [&] {
    saveState();
    return BadSymbol();
  };

  uint8_t state = kLexStart;
  for (;;) {
    const LexCell cell = kLexTable.cells[state][kCharClassOf[current]];
    // Most characters extend the token in hand; a plain branch for them
    // predicts far better than the jump table below.
    if (cell.action == kActAppend) [[likely]] {
      if (length == kTokenCapacity) return bad();
      text[length++] = static_cast<char>(current);
      advance();
      state = cell.target;
      continue;
    }
    switch (cell.action) {
      case kActAppendQuiet:
        if (length < kTokenCapacity) text[length++] = static_cast<char>(current);
        advance();
        state = cell.target;
        continue;
      case kActSkip:
        advance();
        state = cell.target;
        continue;
      case kActAcceptWith:
        if (length == kTokenCapacity) return bad();
        text[length++] = static_cast<char>(current);
        advance();
        break;
      case kActAcceptSkip:
        advance();
        break;
      case kActAcceptBefore:
        break;
      default:
        return bad();
    }
    // The token is complete.
    if (cell.target == kTokSkip) {
      length = 0;
      state = kLexStart;
      continue;
    }
    saveState();
    text_[length_] = 0;
    kind_ = static_cast<TokenKind>(cell.target);
    value_ = 0;
    if (kind_ == kTokIdentifier) {
      if (const Keyword* k = FindKeyword(Text())) {
        kind_ = k->kind;
        value_ = k->value;
      }
    } else if (kind_ == kTokEnd && nulByte_) {
      return BadSymbol();
    }
    return true;
  }
}

void AttributeLexer::ReportError(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string reason(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size > 0) std::vsnprintf(reason.data(), reason.size() + 1, format, again);
  va_end(again);

  const std::string line = std::to_string(line_);
  if (!fileName_.empty())
    lastMessage_ = "File \"" + fileName_ + "\", line " + line + " :  " + reason;
  else
    lastMessage_ = "Line " + line + " :  " + reason;
}

}  // namespace attrib
