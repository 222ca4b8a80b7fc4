// kormbot's command line:
//   kormbot --server HOST:PORT [--bind ADDR] [--name NAME] [--kills N]
//           [--score N] [--lives N] [--lag MS] [--time SECONDS]
//           [--query [--every SECONDS]] [--wait SECONDS]
// HOST and ADDR must be loopback addresses (127.0.0.0/8, or "localhost"):
// this client never sends traffic off the machine. --wait is how long to wait
// for the server's answer to JOIN or QUERY (default 15 seconds). With
// --every, --query keeps asking at that interval, as a server browser does,
// until --time ends or a signal comes. The name goes out byte for byte.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kormbot {

struct Options {
  uint32_t serverIp = 0;  // host byte order
  uint16_t serverPort = 0;
  uint32_t bindIp = 0x7F000001;
  std::string name = "kormbot";
  int32_t kills = 0, score = 0, lives = 3;
  uint32_t lagMs = 0;
  std::optional<double> timeSeconds;  // nullopt: until SIGINT/SIGTERM
  double waitSeconds = 15.0;
  bool query = false;
  std::optional<double> queryEverySeconds;  // nullopt: one query
};

inline constexpr const char* kUsage =
    "usage: kormbot --server HOST:PORT [--bind ADDR] [--name NAME] [--kills N] [--score N]\n"
    "               [--lives N] [--lag MS] [--time SECONDS] [--query [--every SECONDS]]\n"
    "               [--wait SECONDS]\n"
    "HOST and ADDR must be loopback addresses (127.0.0.0/8).\n";

// The parsed options, or nullopt with the reason in `error`.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);

}  // namespace kormbot
