/*
 * Picks the text encoding for output: UTF-8 when the locale's codeset names it, plain ASCII
 * otherwise.
 */
#include "platform/os/Locale.h"

#include <langinfo.h>

#include <cstdio>
#include <string_view>

#include "platform/os/NoCase.h"
#include "platform/os/Process.h"

namespace platform {

TextEncoding LocaleEncoding() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr) return TextEncoding::kAscii;
  const std::string_view name = codeset;
  return EqualsNoCase(name, "UTF-8") || EqualsNoCase(name, "UTF8") ? TextEncoding::kUtf8 : TextEncoding::kAscii;
}

// Output that is not a terminal, such as a file or pipe, is always written as UTF-8.
TextEncoding StandardOutputEncoding() { return IsTerminal(stdout) ? LocaleEncoding() : TextEncoding::kUtf8; }

}  // namespace platform
