/*
 * Queues shell messages and console lines and hands them out first in, first out.
 */
#include "kormsim/Outbox.h"

namespace kormsim {

void Outbox::Line(std::string_view text) {
  Callback c;
  c.kind = Callback::Kind::kConsoleLine;
  // Cut at the first NUL, so "ab\0cd" becomes "ab\n", and at kMaxConsoleText characters before the
  // line feed is added.
  c.line = std::string(text.substr(0, std::min(text.find('\0'), kMaxConsoleText)));
  if (c.line.empty() || c.line.back() != '\n') c.line.push_back('\n');
  items_.push_back(std::move(c));
}

std::optional<Callback> Outbox::Pop() {
  if (items_.empty()) return std::nullopt;
  Callback c = std::move(items_.front());
  items_.pop_front();
  return c;
}

}  // namespace kormsim
