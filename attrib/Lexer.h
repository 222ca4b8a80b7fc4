// AttributeLexer: the character reader and tokenizer of one attribute store,
// together with the diagnostic it keeps ("File \"name\", line N :  reason").
//
// The input is the text of one file (CR LF already read as LF), attached for
// the duration of one parse and not owned: it must outlive the parse. It is
// taken in blocks into a buffer allocated on first use and ended by a zero
// byte, so the scan needs no end check per character; each character is
// decided with one look-up in the transition table. Line numbers are counted
// from the buffer when they are asked for, not per character. Token texts are
// collected into a bounded buffer owned by this lexer, so two stores never
// share lexing state. Used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "attrib/TokenKind.h"

namespace attrib {

class AttributeLexer {
 public:
  // Longest token text kept. A longer name, number, string or bracketed value
  // is a bad symbol; a longer comment simply loses its excess text.
  static constexpr size_t kTokenCapacity = 4096;
  static constexpr size_t kBlockSize = 32 * 1024;

  AttributeLexer() = default;
  AttributeLexer(const AttributeLexer&) = delete;
  AttributeLexer& operator=(const AttributeLexer&) = delete;

  // Prepares for a new input: line 0, empty buffer, no pending end.
  void Reset();
  void Attach(std::string_view input) {
    input_ = input;
    taken_ = 0;
  }
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  // Frees the read buffer; the next ReadChar allocates it again.
  // The line number reached stays.
  void ReleaseBuffer();

  // Makes the next input byte current (0 at the end of the input or at a NUL
  // byte in the file) and counts lines.
  void ReadChar();
  // Reads one token from the current character on. False after a lexical
  // error, which is recorded as the last message.
  bool NextToken();

  TokenKind Kind() const { return kind_; }
  int16_t Value() const { return value_; }
  std::string_view Text() const { return {text_, length_}; }
  // Line of the current character, counted from 1; 0 before the first.
  int32_t Line() const;
  unsigned char Current() const { return current_; }

  // Formats a diagnostic (printf rules) into the last message, prefixed with
  // the file name (if any) and the current line.
  [[gnu::format(printf, 2, 3)]] void ReportError(const char* format, ...);
  const std::string& LastMessage() const { return lastMessage_; }
  const std::string& FileName() const { return fileName_; }

 private:
  bool Refill();
  bool BadSymbol();
  // Called when the scan met a zero byte at pos_ - 1: the end of the block
  // is stepped over by reading on (true: current_ is the next character),
  // a zero byte in the input ends it.
  bool PassBlockEnd();

  std::string_view input_;
  size_t taken_ = 0;                         // bytes of input_ already moved into the buffer
  std::unique_ptr<unsigned char[]> buffer_;  // kBlockSize bytes and a zero
  const unsigned char* pos_ = nullptr;       // the byte after the current one
  const unsigned char* end_ = nullptr;       // end of the block, a zero byte
  bool inputEnded_ = false;
  bool nulByte_ = false;  // the input held a NUL byte, which ends it
  unsigned char current_ = 0;

  // Line counting: LF bytes in the blocks before the current one, whether any
  // bytes came before it, its last byte, and LFs counted so far in this one.
  int64_t lfBefore_ = 0;
  bool readBefore_ = false;  // an earlier block held bytes
  unsigned char lastOfPrevious_ = 0;
  mutable const unsigned char* counted_ = nullptr;
  mutable int64_t countedLf_ = 0;
  int32_t keptLine_ = 0;  // the line once the buffer is released

  TokenKind kind_ = kTokEnd;
  int16_t value_ = 0;
  size_t length_ = 0;
  char text_[kTokenCapacity + 1] = {};

  std::string fileName_;
  std::string lastMessage_;
};

}  // namespace attrib
