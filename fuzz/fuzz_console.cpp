// Engine console text of any bytes: classification, the address split and
// the address text must stay inside the text and within their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "admin/ConsoleCapture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // NUL-terminated by c_str()
  const admin::ConsoleLine line = admin::ClassifyConsoleLine(text.c_str());
  if (line.address.size() > admin::kMaxCapturedAddressChars) std::abort();

  admin::ConnectionSlot slot;
  admin::BindCapturedAddress(slot, line.kind == admin::ConsoleLineKind::kConnect ? line.address : text,
                             admin::LocalTime{});
  if (std::memchr(slot.address, '\0', sizeof slot.address) == nullptr) std::abort();
  if (slot.pendingLog != 1) std::abort();

  // The same text fed twice through the window's handling: as a capture,
  // then bound to whatever slot the text names.
  char captured[admin::kMaxCapturedAddressChars + 1] = {};
  admin::ConnectionSlots slots{};
  admin::ApplyConsoleLine(text.c_str(), captured, slots, admin::LocalTime{});
  if (std::memchr(captured, '\0', sizeof captured) == nullptr) std::abort();
  admin::ApplyConsoleLine(text.c_str(), captured, slots, admin::LocalTime{});

  const admin::CapturedAddress a = admin::ParseCapturedAddress(text);
  const std::string shown = admin::FormatAddress(a.octets);
  if (shown.size() >= sizeof slot.address) std::abort();
  return 0;
}
