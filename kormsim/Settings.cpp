#include "kormsim/Settings.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kormsim {
namespace {

// The whole token must be digits: a sign, trailing text or a value beyond uint64 fails. Zero is
// refused too, so "runframe:0" is skipped and 0 keeps meaning never.
std::optional<uint64_t> ParseCount(std::string_view text) {
  uint64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size() || value == 0) return std::nullopt;
  return value;
}

// Non-negative finite seconds; anything else is ignored.
std::optional<double> ParseSeconds(const char* text) {
  if (text == nullptr || *text == '\0') return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // "2.5" passes; "2s" fails the end check, and "inf" or "nan" fail isfinite.
  if (end == text || *end != '\0' || !std::isfinite(value) || value < 0) return std::nullopt;
  return value;
}

}  // namespace

Faults Faults::Parse(std::string_view text) {
  Faults f;
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::string_view word = text.substr(0, comma);
    // Empty words from ",," or a trailing comma match no name and change nothing.
    text = comma == std::string_view::npos ? std::string_view{} : text.substr(comma + 1);

    const std::size_t colon = word.find(':');
    const std::string_view name = word.substr(0, colon);
    if (colon != std::string_view::npos) {
      // A word with a colon never sets a flag, so "host:3" does nothing. For a repeated counter
      // such as "oom:2,oom:5", the later count wins.
      const auto n = ParseCount(word.substr(colon + 1));
      if (!n) continue;
      if (name == "runframe") f.runframeAt = *n;
      if (name == "oom") f.oomAt = *n;
      if (name == "hang") f.hangAt = *n;
      continue;
    }
    if (name == "obtain") f.obtain = true;
    if (name == "attach") f.attach = true;
    if (name == "resources") f.resources = true;
    if (name == "networking") f.networking = true;
    if (name == "services") f.services = true;
    if (name == "useservice") f.useservice = true;
    if (name == "host") f.host = true;
    if (name == "gamecode") f.gamecode = true;
    if (name == "loadlevel") f.loadlevel = true;
  }
  return f;
}

Settings Settings::FromEnvironment() {
  Settings s;
  if (const char* fail = std::getenv("KORMSIM_FAIL")) s.faults = Faults::Parse(fail);
  s.levelSeconds = ParseSeconds(std::getenv("KORMSIM_LEVEL_SECONDS"));
  // A zero time-out is refused here and 10 seconds stays, whereas a zero level time is kept.
  if (const auto timeout = ParseSeconds(std::getenv("KORMSIM_CLIENT_TIMEOUT")); timeout && *timeout > 0) {
    s.clientTimeoutSeconds = *timeout;
  }
  return s;
}

}  // namespace kormsim
