/*
 * Reads engine console lines to catch a client's address. ClassifyConsoleLine sorts a line by its
 * prefix and pulls out the address text or the client id. ApplyConsoleLine keeps a connect line's
 * address in the caller's capture field until the next new-client line. BindCapturedAddress then
 * binds it to that client's slot, parsed by ParseCapturedAddress and printed by FormatAddress.
 */
#include "admin/ConsoleCapture.h"

#include <cstdio>
#include <cstring>

#include "admin/DecimalText.h"

namespace admin {
namespace {

constexpr std::string_view kConnectPrefix = "IP: Received conn";
constexpr std::string_view kQueryPrefix = "IP: Received quer";
constexpr std::string_view kNewClientPrefix = "New client,";
constexpr std::string_view kAddressEnd = ", sending response";

char FoldAZ(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithFolded(std::string_view line, std::string_view prefix) {
  if (line.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (FoldAZ(line[i]) != FoldAZ(prefix[i])) return false;
  }
  return true;
}

std::string CaptureAddress(std::string_view line) {
  if (line.size() <= kAddressOffset) return {};
  std::string_view rest = line.substr(kAddressOffset);
  // The address ends at ", sending response", or failing that at the first CR or LF. It is always
  // cut to 29 characters so it fits the capture field.
  const size_t end = rest.find(kAddressEnd);
  if (end != std::string_view::npos) {
    rest = rest.substr(0, end);
  } else {
    const size_t lineEnd = rest.find_first_of("\r\n");
    if (lineEnd != std::string_view::npos) rest = rest.substr(0, lineEnd);
  }
  return std::string(rest.substr(0, kMaxCapturedAddressChars));
}

}  // namespace

ConsoleLine ClassifyConsoleLine(const char* text) {
  ConsoleLine result;
  if (text == nullptr) return result;
  const std::string_view line(text);
  if (StartsWithFolded(line, kConnectPrefix)) {
    result.kind = ConsoleLineKind::kConnect;
    result.address = CaptureAddress(line);
  } else if (StartsWithFolded(line, kQueryPrefix)) {
    result.kind = ConsoleLineKind::kQuery;
  } else if (StartsWithFolded(line, kNewClientPrefix)) {
    result.kind = ConsoleLineKind::kNewClient;
    // A line no longer than the offset has no id and gives 0, which has no slot.
    result.clientId = line.size() > kClientIdOffset ? DecimalPrefixValue(line.substr(kClientIdOffset)) : 0;
  }
  return result;
}

CapturedAddress ParseCapturedAddress(std::string_view text) {
  CapturedAddress a;
  constexpr char kCuts[4] = {'.', '.', '.', ':'};
  for (int i = 0; i < 4; ++i) {
    const size_t cut = text.find(kCuts[i]);
    if (cut == std::string_view::npos) {
      // No further separator: this piece is the rest, the later ones are 0.
      a.octets[i] = DecimalPrefixValue(text);
      text = {};
      break;
    }
    a.octets[i] = DecimalPrefixValue(text.substr(0, cut));
    text.remove_prefix(cut + 1);
  }
  a.port = DecimalPrefixValue(text);
  return a;
}

std::string FormatAddress(const int32_t (&octets)[4]) {
  char text[64];
  // Four int32 values print in at most 47 characters (4 × 11 plus 3 dots), which fits the 64-byte
  // buffer before the cut to the slot's 22.
  std::snprintf(text, sizeof text, "%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
  return std::string(text).substr(0, sizeof(ConnectionSlot::address) - 1);
}

void BindCapturedAddress(ConnectionSlot& slot, std::string_view captured, const LocalTime& now) {
  const CapturedAddress a = ParseCapturedAddress(captured);
  slot.connectTime = now;
  std::memcpy(slot.octets, a.octets, sizeof slot.octets);
  slot.port = a.port;
  CopyField(slot.address, FormatAddress(a.octets));
  // pendingLog marks the slot for RecordConnection, which writes the IP log entry and clears it.
  slot.pendingLog = 1;
}

ConsoleLineAction ApplyConsoleLine(const char* text, char (&capturedAddress)[kMaxCapturedAddressChars + 1],
                                   ConnectionSlots& slots, const LocalTime& now) {
  const ConsoleLine line = ClassifyConsoleLine(text);
  ConsoleLineAction action;
  switch (line.kind) {
    case ConsoleLineKind::kConnect:
      CopyField(capturedAddress, line.address);
      action.show = false;
      break;
    case ConsoleLineKind::kQuery:
      action.show = false;
      break;
    case ConsoleLineKind::kNewClient:
      if (const auto slot = SlotIndexForClient(line.clientId)) {
        BindCapturedAddress(slots[*slot], FieldText(capturedAddress), now);
      }
      CopyField(capturedAddress, "");
      break;
    case ConsoleLineKind::kOther:
      break;
  }
  return action;
}

}  // namespace admin
