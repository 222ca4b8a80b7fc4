// Test and demo knobs of the stand-in engine, read from the environment once
// when the engine is obtained.
//
//   KORMSIM_FAIL            comma-separated faults to inject: obtain, attach,
//                           resources, networking, services, useservice, host,
//                           gamecode, loadlevel, runframe:N, oom:N, hang:N
//                           (N counts RunFrame calls from 1 after the first
//                           level load). Unknown words are ignored.
//   KORMSIM_LEVEL_SECONDS   level time limit in seconds, replacing the record's
//                           (0 = no limit; fractions allowed)
//   KORMSIM_CLIENT_TIMEOUT  seconds a PING may stay unanswered before the
//                           client is dropped (default 10)
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace kormsim {

struct Faults {
  bool obtain = false, attach = false, resources = false, networking = false, services = false, useservice = false,
       host = false, gamecode = false, loadlevel = false;
  uint64_t runframeAt = 0;  // 0 = never
  uint64_t oomAt = 0;
  uint64_t hangAt = 0;

  static Faults Parse(std::string_view text);
};

struct Settings {
  Faults faults;
  std::optional<double> levelSeconds;
  double clientTimeoutSeconds = 10.0;

  static Settings FromEnvironment();
};

}  // namespace kormsim
