// The decisions of the hang watch, as a pure function of the times it is
// given (milliseconds on one monotonic clock): whether the engine counts as
// hung and whether a service manager's watchdog gets a ping, from the time
// of the last update pass that came back.
//
// The watch judges only while armed: from "Server is running." until the
// stop begins. Before, the start sequence has its own bounds; after, the
// stop has. A ping stands for a pass that came back since the last ping and
// after arming (so READY=1 comes first), at most once per ping interval; a
// stuck engine completes no pass, so its pings stop. Hung means armed and
// no pass for the hang limit since the later of arming and the last pass.
// A check that comes far later than the previous one asked for (more than
// kHangWatchPauseMs beyond its wait) means the whole process stood still:
// a machine suspended and resumed, a stopped process (Ctrl+Z, SIGSTOP), a
// paused virtual machine. The monotonic clock may have run on meanwhile
// (Windows counts a suspend), but the engine was not given that time, so
// its silence counts afresh from that check.
//
// A value type; its owner serialises the calls.
#pragma once

#include <cstdint>
#include <optional>

namespace app {

struct HangWatchSettings {
  uint64_t hangLimitMs = 0;     // 0: never hung
  uint64_t pingIntervalMs = 0;  // 0: no pings
};

// The longest the watch sleeps while nothing is due: it wakes at most about
// once a second, and at the moment a hang becomes due.
inline constexpr uint64_t kHangWatchMaxWaitMs = 1000;
// How much later than asked a check may come before the watch takes the
// gap for a pause of the whole process, not for a silent engine.
inline constexpr uint64_t kHangWatchPauseMs = 5000;

class HangWatch {
 public:
  struct Verdict {
    bool ping = false;
    bool hung = false;
    uint64_t silentMs = 0;                  // since the later of arming and the last pass
    uint64_t waitMs = kHangWatchMaxWaitMs;  // until the next check is due, at least 1
  };

  explicit HangWatch(HangWatchSettings settings) : settings_(settings) {}

  void Arm(uint64_t now);
  void Disarm() { armed_ = false; }
  bool Armed() const { return armed_; }

  // `lastPass`: when the last pass came back, nullopt when none did yet.
  // A ping it reports counts as sent.
  Verdict Check(uint64_t now, std::optional<uint64_t> lastPass);

 private:
  HangWatchSettings settings_;
  bool armed_ = false;
  uint64_t armedAt_ = 0;
  std::optional<uint64_t> pingedPass_;  // the pass the last ping stood for
  std::optional<uint64_t> pingedAt_;
  uint64_t dueAt_ = 0;  // when the next check was asked for, while armed
};

}  // namespace app
