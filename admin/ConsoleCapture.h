// Recognising the engine's console lines that tell a client's address.
//
// The engine never hands the host a client's address; it prints a connect
// line (address text from character offset 31 up to ", sending response"),
// then a new-client line whose number at offset 15 is the client id. The
// state keeps the captured text and binds it to the id's connection slot.
// Prefixes are compared without regard to the case of A-Z. Pure functions,
// any thread; nothing here reads outside the given NUL-terminated text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "admin/PlayerInfo.h"

namespace admin {

enum class ConsoleLineKind {
  kConnect,    // "IP: Received conn...": capture the address, do not show
  kQuery,      // "IP: Received quer...": do not show
  kNewClient,  // "New client,...": bind the capture to the id, show the line
  kOther,      // show the line
};

// The captured text has to fit the window's char[30] capture field.
inline constexpr size_t kMaxCapturedAddressChars = 29;
inline constexpr size_t kAddressOffset = 31;
inline constexpr size_t kClientIdOffset = 15;

struct ConsoleLine {
  ConsoleLineKind kind = ConsoleLineKind::kOther;
  std::string address;   // kConnect: the captured text, at most 29 characters
  int32_t clientId = 0;  // kNewClient: the id, 0 when there are no digits
};

// A null text is kOther. A connect line without ", sending response" behind
// the offset captures up to the end of its line (its line end not taken); one
// shorter than the offset captures nothing (an empty text).
ConsoleLine ClassifyConsoleLine(const char* text);

struct CapturedAddress {
  int32_t octets[4] = {};
  int32_t port = 0;
};

// Splits "a.b.c.d:port" at ".", ".", ".", ":"; each piece is converted like
// a decimal number (leading white space, optional sign, digits, clamped to
// 32 bits; none give 0). Missing pieces give 0, so "" gives 0.0.0.0 port 0.
CapturedAddress ParseCapturedAddress(std::string_view text);

// "%d.%d.%d.%d", cut to the 22 characters the slot's address field holds.
std::string FormatAddress(const int32_t (&octets)[4]);

// What a new-client line does to its slot: connect time, the split address,
// its text, and pendingLog 1. The caller empties its capture afterwards.
void BindCapturedAddress(ConnectionSlot& slot, std::string_view captured, const LocalTime& now);

// What the server state does with one piece of engine console text, with
// its capture field and slots (under the session's lock):
//   connect line    -> the address text replaces the capture; not shown;
//   query line      -> not shown;
//   new-client line -> the capture is bound to the id's slot (`now` becomes
//                      its connect time) and emptied; the line is shown.
//                      An id without a slot (outside 1..16) fills no slot,
//                      but the capture is still used up;
//   anything else   -> shown.
struct ConsoleLineAction {
  bool show = true;
};
ConsoleLineAction ApplyConsoleLine(const char* text, char (&capturedAddress)[kMaxCapturedAddressChars + 1],
                                   ConnectionSlots& slots, const LocalTime& now);

}  // namespace admin
