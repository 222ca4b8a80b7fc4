#include "platform/os/TextFile.h"

#include <algorithm>
#include <cstring>

#include "platform/os/FileSystem.h"

namespace platform {

std::string NativePath(std::string_view path) {
  std::string out(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

namespace {

// Removes the CR of every CR LF pair in [text, text + size) in place and
// returns the new size. A CR that is the last byte stays: the caller only
// passes such a CR when nothing can follow it.
size_t DropCrBeforeLf(char* text, size_t size) {
  char* const end = text + size;
  char* read = static_cast<char*>(std::memchr(text, '\r', size));
  if (read == nullptr) return size;
  char* write = read;
  while (read != end) {
    // `read` is at a CR: a pair keeps only its LF, a lone CR is copied.
    if (read + 1 != end && read[1] == '\n') ++read;
    char* next = static_cast<char*>(std::memchr(read + 1, '\r', static_cast<size_t>(end - read - 1)));
    if (next == nullptr) next = end;
    std::memmove(write, read, static_cast<size_t>(next - read));
    write += next - read;
    read = next;
  }
  return static_cast<size_t>(write - text);
}

}  // namespace

std::string TextFromStored(std::string bytes) {
  bytes.resize(DropCrBeforeLf(bytes.data(), bytes.size()));
  return bytes;
}

std::string StoredFromText(std::string_view text) {
  std::string bytes;
  bytes.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    if (c == '\n') bytes += '\r';
    bytes += c;
  }
  return bytes;
}

std::optional<std::string> ReadTextFile(FileSystem& files, std::string_view path) {
  std::optional<std::string> bytes = files.ReadFile(path);
  if (bytes) *bytes = TextFromStored(std::move(*bytes));
  return bytes;
}

bool AppendTextFile(FileSystem& files, std::string_view path, std::string_view text) {
  return files.AppendFile(path, StoredFromText(text));
}

TextFileReader::~TextFileReader() { Close(); }

bool TextFileReader::Open(std::string_view path) {
  Close();
  file_ = std::fopen(NativePath(path).c_str(), "rb");
  return file_ != nullptr;
}

void TextFileReader::Close() {
  if (file_ != nullptr) {
    std::fclose(file_);
    file_ = nullptr;
  }
  pos_ = end_ = 0;
  heldCr_ = false;
  fileEnded_ = false;
}

bool TextFileReader::Fill() {
  pos_ = end_ = 0;
  if (file_ == nullptr) return false;
  if (!block_) block_ = std::make_unique<char[]>(kBlockSize);
  while (end_ == 0) {
    // A CR is only held back while the file goes on, so none is left here.
    if (fileEnded_) return false;
    size_t have = 0;
    if (heldCr_) {
      block_[0] = '\r';
      have = 1;
      heldCr_ = false;
    }
    const size_t want = kBlockSize - have;
    const size_t got = std::fread(block_.get() + have, 1, want, file_);
    if (got < want) fileEnded_ = true;  // end of file or a read error
    have += got;
    if (have > 0 && block_[have - 1] == '\r' && !fileEnded_) {
      heldCr_ = true;
      --have;
    }
    end_ = DropCrBeforeLf(block_.get(), have);
  }
  return true;
}

size_t TextFileReader::Read(char* buffer, size_t size) {
  size_t n = 0;
  while (n < size) {
    if (pos_ == end_ && !Fill()) break;
    const size_t take = std::min(size - n, end_ - pos_);
    std::memcpy(buffer + n, block_.get() + pos_, take);
    pos_ += take;
    n += take;
  }
  return n;
}

bool TextFileReader::ReadLine(std::string& line, size_t maxChars) {
  line.clear();
  while (line.size() < maxChars) {
    if (pos_ == end_ && !Fill()) break;
    const char* from = block_.get() + pos_;
    const size_t avail = std::min(maxChars - line.size(), end_ - pos_);
    const void* lf = std::memchr(from, '\n', avail);
    const size_t take = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - from) + 1 : avail;
    line.append(from, take);
    pos_ += take;
    if (lf != nullptr) break;
  }
  return !line.empty();
}

bool TextFileReader::AtEnd() const {
  if (file_ == nullptr) return true;
  return fileEnded_ && pos_ == end_;
}

TextFileAppender::~TextFileAppender() { Close(); }

bool TextFileAppender::Open(std::string_view path) {
  Close();
  // Logs are appended from inside the engine's callbacks with the server's
  // lock held, so a name that is no regular file must not stall them.
  file_ = OpenRegularFileToAppend(NativePath(path).c_str());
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

bool TextFileAppender::Close() {
  if (file_ == nullptr) return true;
  bool ok = std::fflush(file_) == 0;
  ok = (std::fclose(file_) == 0) && ok;
  file_ = nullptr;
  return ok;
}

}  // namespace platform
