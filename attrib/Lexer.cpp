#include "attrib/Lexer.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "attrib/CharClass.h"
#include "attrib/Keywords.h"
#include "attrib/LexTable.h"

namespace attrib {

namespace {

// LF bytes in [from, to), eight at a time: a byte of x is zero exactly where
// the input holds an LF, and the arithmetic below turns each zero byte into 1
// and every other byte into 0. The bytes are summed lane by lane (at most 255
// words, so no lane overflows), then in pairs and across the 16-bit lanes.
int64_t CountLf(const unsigned char* from, const unsigned char* to) {
  constexpr uint64_t kLf = 0x0A0A0A0A0A0A0A0Aull, kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kEvenBytes = 0x00FF00FF00FF00FFull, kQuads = 0x0001000100010001ull;
  int64_t n = 0;
  while (to - from >= 8) {
    uint64_t lanes = 0;
    for (int i = 0; i < 255 && to - from >= 8; ++i, from += 8) {
      uint64_t word;
      std::memcpy(&word, from, 8);
      const uint64_t x = word ^ kLf;
      lanes += (~(((x & kLow7) + kLow7) | x | kLow7)) >> 7;
    }
    const uint64_t pairs = (lanes & kEvenBytes) + ((lanes >> 8) & kEvenBytes);
    n += static_cast<int64_t>((pairs * kQuads) >> 48);
  }
  for (; from < to; ++from) n += *from == '\n';
  return n;
}

}  // namespace

void AttributeLexer::Reset() {
  if (buffer_) buffer_[0] = 0;
  pos_ = end_ = counted_ = buffer_.get();
  inputEnded_ = false;
  nulByte_ = false;
  current_ = 0;
  lfBefore_ = 0;
  readBefore_ = false;
  lastOfPrevious_ = 0;
  countedLf_ = 0;
  keptLine_ = 0;
  kind_ = kTokEnd;
  value_ = 0;
  length_ = 0;
  text_[0] = 0;
}

void AttributeLexer::ReleaseBuffer() {
  keptLine_ = Line();
  buffer_.reset();
  pos_ = end_ = counted_ = nullptr;
}

int32_t AttributeLexer::Line() const {
  const unsigned char* start = buffer_.get();
  if (start == nullptr) return keptLine_;
  if (pos_ == start && !readBefore_) return 0;
  // Every byte read so far counts, except that an LF as the very last byte
  // starts its line only with the byte after it.
  countedLf_ += CountLf(counted_, pos_);
  counted_ = pos_;
  const unsigned char last = pos_ > start ? pos_[-1] : lastOfPrevious_;
  return static_cast<int32_t>(1 + lfBefore_ + countedLf_ - (last == '\n'));
}

bool AttributeLexer::Refill() {
  if (inputEnded_) {
    inputEnded_ = true;
    return false;
  }
  if (!buffer_) {
    buffer_ = std::make_unique<unsigned char[]>(kBlockSize + 1);
    pos_ = end_ = counted_ = buffer_.get();
  }
  unsigned char* const start = buffer_.get();
  lfBefore_ += countedLf_ + CountLf(counted_, end_);
  if (end_ > start) {
    readBefore_ = true;
    lastOfPrevious_ = end_[-1];
  }
  const size_t n = std::min(kBlockSize, input_.size() - taken_);
  std::memcpy(start, input_.data() + taken_, n);
  taken_ += n;
  start[n] = 0;
  pos_ = counted_ = start;
  end_ = start + n;
  countedLf_ = 0;
  if (n == 0) inputEnded_ = true;
  return n != 0;
}

void AttributeLexer::ReadChar() {
  if (inputEnded_ || (pos_ == end_ && !Refill())) {
    current_ = 0;  // the end of the input is on no line of its own
    return;
  }
  current_ = *pos_++;
  if (current_ == 0) {
    // A NUL byte cannot be told apart from the end of the input; the rest of
    // the file is not read and the end token reports it as a bad symbol.
    nulByte_ = true;
    inputEnded_ = true;
  }
}

bool AttributeLexer::PassBlockEnd() {
  if (inputEnded_) return false;
  if (pos_ == end_ + 1) {  // the zero behind the block, not input
    pos_ = end_;
    ReadChar();
    return true;
  }
  if (pos_ > buffer_.get() && pos_ <= end_) {  // a zero byte in the input
    nulByte_ = true;
    inputEnded_ = true;
  }
  return false;
}

bool AttributeLexer::BadSymbol() {
  ReportError("Bad symbol encountered.");
  return false;
}

bool AttributeLexer::NextToken() {
  // The hot state lives in locals: stores into the char buffer may alias any
  // member, which would force a reload of every member per character. Nothing
  // may take the address of these locals either (it would keep them in
  // memory), so the block end is passed through the members.
  const unsigned char* pos = pos_;
  unsigned char current = current_;
  char* const text = text_;
  char* const full = text_ + kTokenCapacity;
  char* out = text;

  const auto saveState = [&] {
    pos_ = pos;
    current_ = current;
    length_ = static_cast<size_t>(out - text);
    if (current == 0) PassBlockEnd();
  };
  const auto bad = [&] {
    saveState();
    return BadSymbol();
  };

  uint8_t state = kLexStart;
  LexCell cell = LexCellFor(state, current);
  for (;;) {
    // A zero byte is the end class, which no state consumes: every run below
    // stops on it, and it is looked at here before it decides anything.
    if (current == 0) [[unlikely]] {
      pos_ = pos;
      if (PassBlockEnd()) {
        pos = pos_;
        current = current_;
        cell = LexCellFor(state, current);
        continue;
      }
    }
    const uint8_t action = ActionOf(cell);
    const uint8_t target = TargetOf(cell);
    // Runs of characters that keep the state (names, numbers, strings,
    // comments, blanks) are the bulk of the input. Within a run the state is
    // fixed, so each character's look-up depends only on that character and
    // the look-ups of a run overlap instead of waiting on each other.
    if (action == kActAppend) [[likely]] {
      if (target == state) {
        const LexCell* const row = kLexTable.cells[state];
        const LexCell same = cell;
        do {
          if (out == full) return bad();
          *out++ = static_cast<char>(current);
          current = *pos++;
          cell = LexCellIn(row, current);
        } while (cell == same);
      } else {
        if (out == full) return bad();
        *out++ = static_cast<char>(current);
        current = *pos++;
        state = target;
        cell = LexCellFor(state, current);
      }
      continue;
    }
    if (action == kActSkip) {
      if (target == state) {
        const LexCell* const row = kLexTable.cells[state];
        const LexCell same = cell;
        do {
          current = *pos++;
          cell = LexCellIn(row, current);
        } while (cell == same);
      } else {
        current = *pos++;
        state = target;
        cell = LexCellFor(state, current);
      }
      continue;
    }
    if (action == kActAppendQuiet) {
      // Comment text beyond the buffer is dropped; the spare byte behind the
      // buffer takes the writes that are not kept.
      const LexCell* const row = kLexTable.cells[target];
      const LexCell same = cell;
      do {
        *out = static_cast<char>(current);
        out += out != full;
        current = *pos++;
        cell = LexCellIn(row, current);
      } while (cell == same && target == state);
      state = target;
      continue;
    }
    switch (action) {
      case kActAcceptWith:
        if (out == full) return bad();
        *out++ = static_cast<char>(current);
        current = *pos++;
        break;
      case kActAcceptSkip:
        current = *pos++;
        break;
      case kActAcceptBefore:
        break;
      default:
        return bad();
    }
    // The token is complete.
    if (target == kTokSkip) {
      out = text;
      state = kLexStart;
      cell = LexCellFor(state, current);
      continue;
    }
    saveState();
    text_[length_] = 0;
    kind_ = static_cast<TokenKind>(target);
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

  const std::string line = std::to_string(Line());
  if (!fileName_.empty())
    lastMessage_ = "File \"" + fileName_ + "\", line " + line + " :  " + reason;
  else
    lastMessage_ = "Line " + line + " :  " + reason;
}

}  // namespace attrib
