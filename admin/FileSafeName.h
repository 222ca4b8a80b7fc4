// A player's name as it may be written into the operator's text files
// (IPLOG.txt, IPBANLIST.txt). Names come from the game's clients, so they
// can hold any byte; a control byte written to those files would act when
// the operator reads them in a terminal (an escape sequence) or fake an entry
// (a lone CR or LF). Every byte below 0x20 and the byte 0x7F become a blank;
// everything else, bytes of 0x80 and above included, is kept, so names in a
// non-ASCII code page survive. Pure function, any thread.
#pragma once

#include <string>
#include <string_view>

namespace admin {

inline std::string FileSafeName(std::string_view name) {
  std::string safe(name);
  for (char& c : safe) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return safe;
}

}  // namespace admin
