// The text encoding the devices of this system show: the C library's
// current LC_CTYPE locale (set it with setlocale first) and the standard
// output. Any thread (the locale is read, never set).
#pragma once

namespace platform {

enum class TextEncoding {
  kAscii,  // nothing beyond ASCII is known to show right
  kUtf8,
  kWindows1252,  // the code page's own bytes
};

// POSIX: UTF-8 when the locale's codeset is UTF-8, ASCII otherwise.
// Windows: Windows-1252, the game's code page, which its console shows.
TextEncoding LocaleEncoding();

// POSIX: a terminal shows the locale's encoding; a pipe or file gets UTF-8
// (a log has no locale to speak of). Windows: the code page's own bytes,
// whatever standard output is tied to.
TextEncoding StandardOutputEncoding();

}  // namespace platform
