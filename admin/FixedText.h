// Truncating copies into the fixed, NUL-terminated character fields of the
// records the engine and the window share. A field of N bytes keeps at most
// N - 1 characters; the copy never writes past the field and always leaves it
// terminated. Text stops at an embedded NUL, as the field would show it.
#pragma once

#include <cstddef>
#include <cstring>
#include <string_view>

namespace admin {

template <size_t N>
void CopyField(char (&field)[N], std::string_view text) {
  static_assert(N > 0);
  const size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  const size_t n = text.size() < N - 1 ? text.size() : N - 1;
  std::memcpy(field, text.data(), n);
  field[n] = '\0';
}

// The text held by a field; stops at the terminator or at the field's end.
template <size_t N>
std::string_view FieldText(const char (&field)[N]) {
  const void* nul = std::memchr(field, '\0', N);
  const size_t n = nul ? static_cast<size_t>(static_cast<const char*>(nul) - field) : N;
  return std::string_view(field, n);
}

}  // namespace admin
