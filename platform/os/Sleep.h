// Sleeping: the calling thread gives up the processor for a time (it never
// spins). Sleeper is the injectable form, so code that pauses can be tested
// without waiting; SystemSleeper really sleeps, FakeSleeper only records.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

// Sleeps at least `ms` milliseconds (resumes after a signal interrupts it).
void SleepMs(uint32_t ms);

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void SleepMs(uint32_t ms) = 0;
};

class SystemSleeper final : public Sleeper {
 public:
  void SleepMs(uint32_t ms) override { platform::SleepMs(ms); }
};

// Returns at once and remembers each requested pause. Safe from any thread.
class FakeSleeper final : public Sleeper {
 public:
  void SleepMs(uint32_t ms) override;
  std::vector<uint32_t> Calls() const;

 private:
  mutable std::mutex mutex_;
  std::vector<uint32_t> calls_;  // guarded by mutex_
};

}  // namespace platform
