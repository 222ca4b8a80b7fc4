// Text from outside the program (player names, engine texts, the operator's
// own command as sent to the engine) shown without letting it drive the
// device it is shown on. Outside text is bytes in the game's code page,
// Windows-1252; what is shown is text in the charset of the device:
//   - TAB stays; the other C0 controls and DEL show as ^X (ESC as ^[, DEL
//     as ^?), so every line stays one line and carries no escape sequence;
//   - the five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90,
//     0x9D) show as \xNN: they would be C1 controls;
//   - every other byte is its character, encoded in the target charset;
//     where that charset has no such character (ASCII), it shows as \xNN.
// So no byte 0x80-0x9F and no C1 code point ever leaves here raw, and all
// printable characters of the code page show as themselves on a UTF-8
// device. Every character of the code page takes one terminal cell.
// Pure functions; LocaleCharset and StandardOutputCharset read the C
// library's locale (set it with setlocale first). Any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace window {

enum class Charset {
  kAscii,        // anything above 0x7F escaped
  kUtf8,         // decoded to UTF-8
  kWindows1252,  // the code page's own bytes (a Windows console set to it)
};

// The charset of the current LC_CTYPE locale: UTF-8 when its codeset is
// UTF-8, ASCII otherwise (a non-UTF-8 locale is not worth a conversion
// table: its non-ASCII characters are shown escaped); on Windows the code
// page's own bytes. See platform/os/Locale.h.
Charset LocaleCharset();

// The charset standard output is shown in: to a terminal the locale's, to
// a pipe or file UTF-8; on Windows the code page's own bytes.
Charset StandardOutputCharset();

// Windows-1252 bytes as text in `charset`, as described above.
std::string ShowText(std::string_view bytes, Charset charset);

// The number of terminal cells of a ShowText result in ASCII or UTF-8: one
// per character.
size_t ShownWidth(std::string_view shown);

// The longest start of a ShowText result that fits `cells` cells; never
// cuts a UTF-8 sequence.
std::string_view ShownPrefix(std::string_view shown, size_t cells);

// The part of a ShowText result after its first `cells` cells.
std::string_view ShownSuffix(std::string_view shown, size_t cells);

}  // namespace window
