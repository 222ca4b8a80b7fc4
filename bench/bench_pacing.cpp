// Pacing of the game update loop against a naive loop that sleeps a full
// period after each pass. Both run at once with a 30 ms pass, on the real
// clock and stop event; prints mean period, 99th-percentile period error
// and drift for each, and the ratio of their drifts.
// Usage: bench_pacing [passes]   (default 500, about a minute per loop)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/UpdatePacer.h"
#include "platform/os/ManualResetEvent.h"
#include "platform/os/Sleep.h"
#include "platform/os/TickClock.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr uint32_t kPassMs = 30;

struct Figures {
  double meanPeriod = 0;
  double p99Error = 0;
  double driftMs = 0;  // end of the run against passes x 120 ms
  double shortest = 0, longest = 0;
};

Figures Measure(const std::vector<Clock::time_point>& starts) {
  Figures f;
  std::vector<double> periods;
  for (size_t i = 1; i < starts.size(); ++i) {
    periods.push_back(std::chrono::duration<double, std::milli>(starts[i] - starts[i - 1]).count());
  }
  if (periods.empty()) return f;
  double sum = 0;
  std::vector<double> errors;
  for (double p : periods) {
    sum += p;
    errors.push_back(std::fabs(p - engine::kUpdatePeriodMs));
  }
  f.meanPeriod = sum / static_cast<double>(periods.size());
  const auto [lo, hi] = std::minmax_element(periods.begin(), periods.end());
  f.shortest = *lo;
  f.longest = *hi;
  std::sort(errors.begin(), errors.end());
  f.p99Error = errors[std::min(errors.size() - 1, static_cast<size_t>(std::ceil(0.99 * errors.size())) - 1)];
  f.driftMs = sum - static_cast<double>(periods.size()) * engine::kUpdatePeriodMs;
  return f;
}

std::vector<Clock::time_point> RunPaced(size_t passes) {
  std::vector<Clock::time_point> starts;
  starts.reserve(passes);
  platform::SystemTickClock clock;
  platform::ManualResetEvent stop;
  engine::RunUpdateLoop(clock, stop, [&] {
    starts.push_back(Clock::now());
    platform::SleepMs(kPassMs);
    if (starts.size() == passes) stop.Set();
  });
  return starts;
}

std::vector<Clock::time_point> RunNaive(size_t passes) {
  std::vector<Clock::time_point> starts;
  starts.reserve(passes);
  for (size_t i = 0; i < passes; ++i) {
    starts.push_back(Clock::now());
    platform::SleepMs(kPassMs);
    platform::SleepMs(engine::kUpdatePeriodMs);
  }
  return starts;
}

void Print(const char* name, const Figures& f) {
  std::printf("%-6s mean period %8.3f ms (%+.3f %%)  p99 error %7.3f ms  drift %+9.1f ms  periods %.1f..%.1f ms\n",
              name, f.meanPeriod, 100.0 * (f.meanPeriod - engine::kUpdatePeriodMs) / engine::kUpdatePeriodMs,
              f.p99Error, f.driftMs, f.shortest, f.longest);
}

}  // namespace

int main(int argc, char** argv) {
  const long requested = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 500;
  const size_t passes = requested >= 2 ? static_cast<size_t>(requested) : 2;
  std::printf("%zu passes of %u ms, target period %u ms\n", passes, kPassMs, engine::kUpdatePeriodMs);

  std::vector<Clock::time_point> naiveStarts;
  std::thread naive([&] { naiveStarts = RunNaive(passes); });
  const Figures paced = Measure(RunPaced(passes));
  naive.join();
  const Figures plain = Measure(naiveStarts);

  Print("paced", paced);
  Print("naive", plain);
  const double pacedDrift = std::max(std::fabs(paced.driftMs), 1.0);  // 1 ms: clock resolution
  std::printf("drift ratio naive/paced: %.1f (paced drift floored at 1 ms)\n", std::fabs(plain.driftMs) / pacedDrift);
  const bool meanOk = std::fabs(paced.meanPeriod - engine::kUpdatePeriodMs) <= 0.005 * engine::kUpdatePeriodMs;
  const bool p99Ok = paced.p99Error <= 2.0;
  std::printf("targets: mean within 0.5 %% %s, p99 error <= 2 ms %s\n", meanOk ? "met" : "MISSED",
              p99Ok ? "met" : "MISSED");
  return 0;
}
