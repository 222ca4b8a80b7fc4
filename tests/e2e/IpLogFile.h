// IPLOG.txt as the end-to-end tests read it back from disk: the file starts
// with a line end, every entry starts with one and has none of its own, and
// line ends are CR LF. Pure functions over the file's bytes.
#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

namespace e2e_test {

struct LogEntry {
  std::time_t when = 0;  // local time of the entry, as seconds
  std::string address;
  std::string rest;  // the name and any suffix
};

// Fails, naming the place, unless `bytes` is whole entries and nothing else.
::testing::AssertionResult ParseIpLog(const std::string& bytes, std::vector<LogEntry>& entries);

}  // namespace e2e_test
