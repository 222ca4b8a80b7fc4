// Calendar time.
//
// WallClock gives seconds since 1970-01-01 00:00 UTC (the stamp of a
// moment, used for durations such as a running time) and the local time of
// now. Inject it wherever a test needs a known moment; SystemWallClock reads
// the system, FakeWallClock is set by a test. Both are safe from any thread.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>

namespace platform {

// A local calendar time, broken down.
struct LocalTime {
  int year = 0;          // e.g. 2024
  int month = 0;         // 1..12
  int day = 0;           // 1..31
  int hour = 0;          // 0..23
  int minute = 0;        // 0..59
  int second = 0;        // 0..60 (60 only for a leap second)
  int milliseconds = 0;  // 0..999
  int dayOfWeek = 0;     // 0 = Sunday .. 6 = Saturday
  bool operator==(const LocalTime&) const = default;
};

// The local time now, to the millisecond.
LocalTime LocalTimeNow();

// The local time of a moment given in seconds since 1970 (milliseconds 0).
// A moment the system cannot represent gives a zero-filled LocalTime.
LocalTime ToLocalTime(int64_t secondsSince1970);

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t NowSeconds() = 0;
  virtual LocalTime NowLocal() = 0;
};

class SystemWallClock final : public WallClock {
 public:
  int64_t NowSeconds() override;
  LocalTime NowLocal() override { return LocalTimeNow(); }
};

// Reports the moment a test sets. NowLocal gives the local time set with
// SetLocal, or else the local time of NowSeconds.
class FakeWallClock final : public WallClock {
 public:
  explicit FakeWallClock(int64_t seconds = 0) : seconds_(seconds) {}
  int64_t NowSeconds() override { return seconds_.load(); }
  LocalTime NowLocal() override;
  void Set(int64_t seconds) { seconds_.store(seconds); }
  void Advance(int64_t seconds) { seconds_.fetch_add(seconds); }
  void SetLocal(const LocalTime& local);

 private:
  std::atomic<int64_t> seconds_;
  std::mutex localMutex_;
  std::optional<LocalTime> local_;  // guarded by localMutex_
};

}  // namespace platform
