// Files in Windows "text mode" on every platform: on disk a line ends with
// CR LF; reading turns each CR LF pair into one LF (a lone CR stays an
// ordinary byte) and writing turns each LF into CR LF. Paths may be written
// with backslashes (see NativePath).
//
// Both classes own their file handle (RAII) and are used by one thread at a time.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class FileSystem;

// Maps a path written the Windows way (backslash separators) to one the OS
// opens. Forward slashes pass through unchanged.
std::string NativePath(std::string_view path);

// The text of bytes as stored: each CR LF pair becomes one LF.
std::string TextFromStored(std::string bytes);
// The bytes stored for `text`: each LF becomes CR LF.
std::string StoredFromText(std::string_view text);

// A whole file read in text mode through the file system seam; nothing when
// it cannot be read.
std::optional<std::string> ReadTextFile(FileSystem& files, std::string_view path);
// Appends `text` in text mode; false when it could not all be written.
bool AppendTextFile(FileSystem& files, std::string_view path, std::string_view text);

// Reads the file in blocks of kBlockSize bytes and translates each block in
// bulk; a CR at the end of a block waits for the next block to learn whether
// an LF follows it, so a pair split across blocks still reads as one LF.
class TextFileReader {
 public:
  static constexpr size_t kBlockSize = 32 * 1024;

  TextFileReader() = default;
  ~TextFileReader();
  TextFileReader(const TextFileReader&) = delete;
  TextFileReader& operator=(const TextFileReader&) = delete;

  // Opens an existing file for reading; false when it cannot be opened.
  bool Open(std::string_view path);
  bool IsOpen() const { return file_ != nullptr; }
  void Close();

  // Reads up to `size` translated bytes into `buffer`; returns how many were
  // read. 0 means end of file (or a read error).
  size_t Read(char* buffer, size_t size);

  // Reads one line the way fgets does: at most `maxChars` bytes, stopping
  // after an LF. False at end of file when nothing was read.
  bool ReadLine(std::string& line, size_t maxChars);

  // True once the underlying file has reported its end and no translated
  // byte is left.
  bool AtEnd() const;

 private:
  // Makes translated bytes available; false when the file has none left.
  bool Fill();

  std::FILE* file_ = nullptr;
  std::unique_ptr<char[]> block_;  // kBlockSize bytes, allocated on first read
  size_t pos_ = 0;                 // next translated byte in block_
  size_t end_ = 0;                 // end of the translated bytes in block_
  bool heldCr_ = false;            // a CR read last, its partner not yet seen
  bool fileEnded_ = false;         // the file reported its end or an error
};

class TextFileAppender {
 public:
  TextFileAppender() = default;
  ~TextFileAppender();
  TextFileAppender(const TextFileAppender&) = delete;
  TextFileAppender& operator=(const TextFileAppender&) = delete;

  // Opens (creating if needed) for appending; false when it cannot.
  bool Open(std::string_view path);
  bool IsOpen() const { return file_ != nullptr; }
  // Writes the text with every LF stored as CR LF. False on a write error.
  bool Write(std::string_view text);
  // Flushes and closes; false when the data could not be written.
  bool Close();

 private:
  std::FILE* file_ = nullptr;
};

}  // namespace platform
