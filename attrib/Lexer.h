// AttributeLexer: the character reader and tokenizer of one attribute store,
// together with the diagnostic it keeps ("File \"name\", line N :  reason").
//
// The input is attached for the duration of one parse and is not owned. Input
// is pulled in blocks of 255 bytes into a 256-byte buffer allocated on first
// use; each character is decided with one look-up in the transition table.
// Token texts are collected into a bounded buffer owned by this lexer, so two
// stores never share lexing state. Used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "attrib/TokenKind.h"

namespace platform {
class TextFileReader;
}

namespace attrib {

class AttributeLexer {
 public:
  // Longest token text kept. A longer name, number, string or bracketed value
  // is a bad symbol; a longer comment simply loses its excess text.
  static constexpr size_t kTokenCapacity = 4096;
  static constexpr size_t kBlockSize = 255;

  AttributeLexer() = default;
  AttributeLexer(const AttributeLexer&) = delete;
  AttributeLexer& operator=(const AttributeLexer&) = delete;

  // Prepares for a new input: line 0, empty buffer, no pending end.
  void Reset();
  void Attach(platform::TextFileReader* input) { input_ = input; }
  void SetFileName(std::string name) { fileName_ = std::move(name); }
  // Frees the read buffer; the next ReadChar allocates it again.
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
  int32_t Line() const { return line_; }
  unsigned char Current() const { return current_; }

  // Formats a diagnostic (printf rules) into the last message, prefixed with
  // the file name (if any) and the current line.
  [[gnu::format(printf, 2, 3)]] void ReportError(const char* format, ...);
  const std::string& LastMessage() const { return lastMessage_; }
  const std::string& FileName() const { return fileName_; }

 private:
  bool Refill();
  bool BadSymbol();

  platform::TextFileReader* input_ = nullptr;
  std::unique_ptr<unsigned char[]> buffer_;
  const unsigned char* pos_ = nullptr;
  const unsigned char* end_ = nullptr;
  bool inputEnded_ = true;
  bool nulByte_ = false;  // the input held a NUL byte, which ends it
  bool atLineStart_ = true;
  int32_t line_ = 0;
  unsigned char current_ = 0;

  TokenKind kind_ = kTokEnd;
  int16_t value_ = 0;
  size_t length_ = 0;
  char text_[kTokenCapacity + 1] = {};

  std::string fileName_;
  std::string lastMessage_;
};

}  // namespace attrib
