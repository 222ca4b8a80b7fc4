// What an engine says about a joining client, as tests feed it to the
// window's handlers: shell messages, the connect line and the new-client
// line. Shared by the state's tests and the window's.
#pragma once

#include <cstdint>
#include <string>

namespace admin_test {

// A shell message: its code byte, then the payload.
inline std::string ShellMsg(uint8_t code, const std::string& payload = "") {
  return std::string(1, static_cast<char>(code)) + payload;
}

// The engine's connect line with `address` ("a.b.c.d:port") at offset 31.
inline std::string ConnectLine(const std::string& address) {
  std::string line = "IP: Received connection from";
  line.resize(31, ' ');
  return line + address + ", sending response\n";
}

inline std::string NewClientLine(const std::string& id) { return "New client, id " + id + " joined\n"; }

// A player information message for one client, ended by -1.
inline std::string Info(int id, const std::string& name) {
  return ShellMsg(2, std::to_string(id) + " " + name + "\n1 2 3 " + std::string{'\0', '\0'} + " -1");
}

}  // namespace admin_test
