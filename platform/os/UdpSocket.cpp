// The parts of the UDP socket that are the same on every system: addresses
// and their text.
#include "platform/os/UdpSocket.h"

namespace platform {

std::string UdpEndpoint::Text() const { return Ipv4Text(ip) + ":" + std::to_string(port); }

std::string Ipv4Text(uint32_t ip) {
  return std::to_string(ip >> 24) + "." + std::to_string((ip >> 16) & 0xFF) + "." + std::to_string((ip >> 8) & 0xFF) +
         "." + std::to_string(ip & 0xFF);
}

std::optional<uint32_t> ParseIpv4(std::string_view text) {
  uint32_t ip = 0;
  int parts = 0;
  size_t i = 0;
  while (parts < 4) {
    if (parts > 0) {
      if (i >= text.size() || text[i] != '.') return std::nullopt;
      ++i;
    }
    const size_t start = i;
    unsigned value = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 3) {
      value = value * 10 + static_cast<unsigned>(text[i] - '0');
      ++i;
    }
    const size_t digits = i - start;
    // "010" could be read as octal elsewhere, so a leading zero is refused.
    if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0')) return std::nullopt;
    ip = (ip << 8) | value;
    ++parts;
  }
  if (i != text.size()) return std::nullopt;
  return ip;
}

}  // namespace platform
