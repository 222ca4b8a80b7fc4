// A read-only text stream over exactly `length` bytes of a shell message, in
// the manner of a stream over a memory block: fields are read one after the
// other, and the first failed read puts the stream into a failed state in
// which every later read fails too (so a caller's loop always ends).
//
// Numbers and single-character fields skip white space (space, \t, \n, \v,
// \f, \r) first; raw reads do not. The stream never reads outside the block.
// It does not own the bytes; they must outlive it. One thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace admin {

class ShellStream {
 public:
  // Longest number text taken; characters beyond it are left in the stream.
  static constexpr size_t kMaxNumberChars = 15;

  ShellStream(const uint8_t* data, uint32_t length) : data_(data), length_(data ? length : 0) {}

  // A 32-bit number: optional sign, then "0x" + hex digits, "0" + octal
  // digits, or decimal digits. Values beyond 32 bits become its limits.
  // Fails (and leaves `value` unchanged) when no digit is found.
  bool ReadInt(int32_t& value);
  // One character after skipping white space.
  bool ReadChar(char& c);
  // One character exactly as it stands.
  bool ReadRawChar(char& c);
  // Characters up to a line feed, at most `maxChars` of them. The line feed
  // is consumed, not stored. Returns true when the line feed was reached;
  // false when it stopped at `maxChars` (the rest of the line stays) or at
  // the end of data (failed state if nothing at all was read).
  bool ReadLine(std::string& out, size_t maxChars);
  // Skips everything up to and including the next line feed.
  void SkipLine();
  // Up to `maxBytes` raw bytes; fewer at the end of data. Never fails.
  std::string ReadBytes(size_t maxBytes);

  bool Failed() const { return failed_; }
  bool AtEnd() const { return pos_ >= length_; }
  size_t Position() const { return pos_; }

 private:
  void SkipWhite();
  int Peek(size_t ahead = 0) const;  // byte value, or -1 past the end

  const uint8_t* data_;
  size_t length_;
  size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace admin
