/*
 * Turns the command-line words into Options, or returns nothing with a message in `error`. Every
 * flag except --query takes the next word as its value, and that word is consumed even when it
 * looks like another flag. The server and bind addresses must be loopback, and numbers must parse
 * in full with nothing left over. Checks that need all the flags (the server is given, --every
 * comes with --query) run after the loop, so their order on the line does not matter.
 */
#include "kormbot/Options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/os/UdpSocket.h"

namespace kormbot {
namespace {

template <typename T>
std::optional<T> Number(const std::string& text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Rejects trailing text ("12x") and values out of range for T, so for uint16_t "70000" fails
  // instead of wrapping.
  if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<double> Seconds(const std::string& text) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // Rejects inf and nan, zero or negative values, and anything over one week, which matches the
  // bot's longest stay.
  if (text.empty() || *end != '\0' || !std::isfinite(value) || value <= 0 || value > 7 * 24 * 3600) {
    return std::nullopt;
  }
  return value;
}

// A loopback IPv4 address in host byte order.
std::optional<uint32_t> LoopbackAddress(const std::string& text) {
  if (text == "localhost") return platform::kLoopbackIp;
  const std::optional<uint32_t> ip = platform::ParseIpv4(text);
  if (!ip || (*ip >> 24) != 127) return std::nullopt;
  return ip;
}

}  // namespace

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  bool haveServer = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    if (flag == "--query") {
      o.query = true;
      continue;
    }
    if (i + 1 >= args.size()) {
      // Reached only when the last word needs a value and has none; a stray word elsewhere is read
      // as a flag and then fails as an unknown option.
      error = flag.rfind("--", 0) == 0 ? flag + " needs a value" : "unexpected argument " + flag;
      return std::nullopt;
    }
    const std::string& value = args[++i];
    bool ok = true;
    if (flag == "--server") {
      const std::size_t colon = value.rfind(':');
      // The last colon splits host from port ("localhost:27888"). Text with no colon fails with
      // the loopback message rather than a format message.
      const auto ip = colon == std::string::npos ? std::nullopt : LoopbackAddress(value.substr(0, colon));
      const auto port = colon == std::string::npos ? std::nullopt : Number<uint16_t>(value.substr(colon + 1));
      if (!ip) {
        error = "--server " + value + ": only loopback servers (127.0.0.0/8) are allowed";
        return std::nullopt;
      }
      // A valid loopback host with a missing, non-numeric or zero port falls through to "bad
      // value".
      ok = port && *port != 0;
      if (ok) {
        o.serverIp = *ip;
        o.serverPort = *port;
        haveServer = true;
      }
    } else if (flag == "--bind") {
      const auto ip = LoopbackAddress(value);
      if (!ip) {
        error = "--bind " + value + ": only loopback addresses (127.0.0.0/8) are allowed";
        return std::nullopt;
      }
      o.bindIp = *ip;
    } else if (flag == "--name") {
      o.name = value;
    } else if (flag == "--kills" || flag == "--score" || flag == "--lives") {
      const auto n = Number<int32_t>(value);
      ok = n.has_value();
      if (ok) (flag == "--kills" ? o.kills : flag == "--score" ? o.score : o.lives) = *n;
    } else if (flag == "--lag") {
      const auto n = Number<uint32_t>(value);
      // Pong delay is at most 60000 ms (one minute).
      ok = n && *n <= 60000;
      if (ok) o.lagMs = *n;
    } else if (flag == "--time" || flag == "--wait" || flag == "--every") {
      const auto s = Seconds(value);
      ok = s.has_value();
      if (ok && flag == "--time") o.timeSeconds = *s;
      if (ok && flag == "--wait") o.waitSeconds = *s;
      if (ok && flag == "--every") o.queryEverySeconds = *s;
    } else {
      error = "unknown option " + flag;
      return std::nullopt;
    }
    if (!ok) {
      error = "bad value for " + flag + ": " + value;
      return std::nullopt;
    }
  }
  if (!haveServer) {
    error = "--server HOST:PORT is required";
    return std::nullopt;
  }
  if (o.queryEverySeconds && !o.query) {
    error = "--every needs --query";
    return std::nullopt;
  }
  return o;
}

}  // namespace kormbot
