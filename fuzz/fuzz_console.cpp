// Engine console text of any bytes: classification, the address split and
// the address text must stay inside the text and within their fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "admin/ConsoleCapture.h"

namespace {

// The input as a C string in a heap block of exactly its length plus the
// terminator, so a read past the end is caught (a std::string would keep a
// short text in its own inline buffer, where an over-read goes unseen).
class ExactText {
 public:
  ExactText(const uint8_t* data, size_t size) : text_(static_cast<char*>(std::malloc(size + 1))), size_(size) {
    if (size) std::memcpy(text_, data, size);
    text_[size] = '\0';
  }
  ~ExactText() { std::free(text_); }
  ExactText(const ExactText&) = delete;
  ExactText& operator=(const ExactText&) = delete;
  const char* c_str() const { return text_; }
  std::string_view view() const { return {text_, size_}; }

 private:
  char* text_;
  size_t size_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const ExactText exact(data, size);
  const char* const text = exact.c_str();
  const admin::ConsoleLine line = admin::ClassifyConsoleLine(text);
  if (line.address.size() > admin::kMaxCapturedAddressChars) std::abort();

  admin::ConnectionSlot slot;
  admin::BindCapturedAddress(slot, line.kind == admin::ConsoleLineKind::kConnect ? line.address : exact.view(),
                             admin::LocalTime{});
  if (std::memchr(slot.address, '\0', sizeof slot.address) == nullptr) std::abort();
  if (slot.pendingLog != 1) std::abort();

  // The same text fed twice through the window's handling: as a capture,
  // then bound to whatever slot the text names.
  char captured[admin::kMaxCapturedAddressChars + 1] = {};
  admin::ConnectionSlots slots{};
  admin::ApplyConsoleLine(text, captured, slots, admin::LocalTime{});
  if (std::memchr(captured, '\0', sizeof captured) == nullptr) std::abort();
  admin::ApplyConsoleLine(text, captured, slots, admin::LocalTime{});

  const admin::CapturedAddress a = admin::ParseCapturedAddress(exact.view());
  const std::string shown = admin::FormatAddress(a.octets);
  if (shown.size() >= sizeof slot.address) std::abort();
  return 0;
}
