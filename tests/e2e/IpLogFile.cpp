/*
 * Checks the whole IPLOG.txt byte string against its layout and turns each entry into a LogEntry,
 * failing with the place that broke it.
 */
#include "tests/e2e/IpLogFile.h"

#include <algorithm>
#include <regex>

namespace e2e_test {

::testing::AssertionResult ParseIpLog(const std::string& bytes, std::vector<LogEntry>& entries) {
  entries.clear();
  if (!bytes.starts_with("\r\n")) return ::testing::AssertionFailure() << "no empty first line: " << bytes;
  if (bytes.ends_with("\r\n")) return ::testing::AssertionFailure() << "last entry has a line end";
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Every line feed must follow a carriage return; byte 0 is already known to be CR.
    if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) {
      return ::testing::AssertionFailure() << "bare line feed at " << i;
    }
  }
  static const std::regex kEntry(R"(\*(\d\d):(\d\d):(\d\d) - (\d\d)\.(\d\d)\.(\d{4})\* - (127\.\d+\.\d+\.\d+) - (.*))");
  size_t at = 2;
  // For "\r\nA\r\nB", at 2 gives "A" and at 5 gives "B"; the last find misses, end becomes the
  // size, and at passes it. At most 1000 entries are read.
  for (int round = 0; round < 1000 && at <= bytes.size(); ++round) {
    const size_t end = std::min(bytes.find("\r\n", at), bytes.size());
    const std::string line = bytes.substr(at, end - at);
    std::smatch m;
    if (!std::regex_match(line, m, kEntry)) return ::testing::AssertionFailure() << "bad entry: " << line;
    std::tm tm{};
    tm.tm_hour = std::stoi(m[1]);
    tm.tm_min = std::stoi(m[2]);
    tm.tm_sec = std::stoi(m[3]);
    tm.tm_mday = std::stoi(m[4]);
    // Months convert from 1-12 to tm's 0-11.
    tm.tm_mon = std::stoi(m[5]) - 1;
    tm.tm_year = std::stoi(m[6]) - 1900;
    // -1 lets mktime decide daylight saving from the local zone.
    tm.tm_isdst = -1;
    entries.push_back({std::mktime(&tm), m[7], m[8]});
    at = end + 2;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace e2e_test
