/*
 * Reads and appends text files in binary mode and translates line ends by hand. The reader turns
 * each CR LF into LF. When a CR is not followed by LF, it keeps the byte after the CR in pending_
 * as one byte of lookahead. The appender writes CR LF for each LF. Both classes open their path
 * through NativePath, which turns backslashes into slashes, and Open first closes any file already
 * open.
 */
#include "platform/TextFile.h"

#include <algorithm>

namespace platform {

std::string NativePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(std::string_view path) {
  Close();
  file_ = std::fopen(NativePath(path).c_str(), "rb");
  pending_ = EOF;
  return file_ != nullptr;
}

void TextFileReader::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  pending_ = EOF;
}

// A lone CR is returned as it is, and the byte after it waits in pending_ for the next call. For
// example, "a\rb" gives 'a', '\r', 'b', and "a\r\nb" gives 'a', '\n', 'b'.
int TextFileReader::NextByte() {
  if (file_ == nullptr) return EOF;
  int c;
  if (pending_ != EOF) {
    c = pending_;
    pending_ = EOF;
  } else {
    c = std::getc(file_);
  }
  if (c == '\r') {
    int next = std::getc(file_);
    if (next == '\n') return '\n';
    pending_ = next;  // may be EOF, which simply ends the file after the CR
  }
  return c;
}

size_t TextFileReader::Read(char* buffer, size_t size) {
  size_t n = 0;
  while (n < size) {
    int c = NextByte();
    if (c == EOF) break;
    buffer[n++] = static_cast<char>(c);
  }
  return n;
}

// Stops after the LF, which is kept, or at maxChars, or at the end of the file. It returns false
// only when nothing was read, so a last line without an LF still counts.
bool TextFileReader::ReadLine(std::string& line, size_t maxChars) {
  line.clear();
  while (line.size() < maxChars) {
    int c = NextByte();
    if (c == EOF) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

// A byte held in pending_ means the reader is not finished, even after the stream has hit its end.
bool TextFileReader::AtEnd() const {
  if (file_ == nullptr) return true;
  return pending_ == EOF && (std::feof(file_) != 0 || std::ferror(file_) != 0);
}

TextFileAppender::~TextFileAppender() { Close(); }

bool TextFileAppender::Open(std::string_view path) {
  Close();
  file_ = std::fopen(NativePath(path).c_str(), "ab");
  return file_ != nullptr;
}

bool TextFileAppender::Write(std::string_view text) {
  if (file_ == nullptr) return false;
  for (char c : text) {
    if (c == '\n' && std::fputc('\r', file_) == EOF) return false;
    if (std::fputc(static_cast<unsigned char>(c), file_) == EOF) return false;
  }
  return true;
}

// Flushes before closing so that a failed flush is reported. fclose still runs after a failed
// flush.
bool TextFileAppender::Close() {
  if (file_ == nullptr) return true;
  bool ok = std::fflush(file_) == 0;
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  return ok;
}

}  // namespace platform
