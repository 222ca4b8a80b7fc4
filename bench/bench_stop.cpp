// How long stopping the update thread takes while it idles in its pacing
// wait (target: under 5 ms).
// Usage: bench_stop [rounds]   (default 200)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "engine/UpdatePacer.h"
#include "engine/UpdateShared.h"
#include "engine/UpdateThread.h"
#include "platform/os/TickClock.h"

// Each round starts a fresh update thread and times only its Stop call; the results are reported
// as mean, 99th percentile and maximum, and the target verdict rests on the maximum alone.
int main(int argc, char** argv) {
  using Clock = std::chrono::steady_clock;
  const long requested = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 200;
  // A zero, negative or non-numeric argument (strtol gives 0) falls back to one round, so times is
  // never empty when it is indexed below.
  const size_t rounds = requested >= 1 ? static_cast<size_t>(requested) : 1;

  std::vector<double> times;
  size_t notEnded = 0;
  for (size_t i = 0; i < rounds; ++i) {
    auto shared = std::make_shared<engine::UpdateShared>();
    std::atomic<int> passes{0};
    engine::UpdateThread thread;
    // The thread body runs the paced loop until the shared stop event is set, and each completed
    // pass bumps the counter.
    if (!thread.Start(shared, [&passes](engine::UpdateShared& s) {
          platform::SystemTickClock clock;
          engine::RunUpdateLoop(clock, s.StopEvent(), [&passes] { ++passes; });
        })) {
      std::fprintf(stderr, "could not start the update thread\n");
      return 1;
    }
    // Stop once the first pass is done, so the thread sits in its wait.
    while (passes.load() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The extra 5 ms lets the thread finish its first pass and enter the pacing wait before the
    // clock starts.
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto start = Clock::now();
    // A stop that did not report kEnded still has its time recorded; it is only counted in
    // notEnded.
    if (thread.Stop() != engine::UpdateThread::StopResult::kEnded) ++notEnded;
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  std::sort(times.begin(), times.end());
  double sum = 0;
  for (double t : times) sum += t;
  // The index is min(n-1, n*99/100): with 200 rounds it is 198, the second-largest time; with one
  // round it is 0.
  const double p99 = times[std::min(times.size() - 1, (times.size() * 99) / 100)];
  std::printf("%zu stops of an idle update thread: mean %.3f ms  p99 %.3f ms  max %.3f ms  not ended %zu\n", rounds,
              sum / static_cast<double>(times.size()), p99, times.back(), notEnded);
  std::printf("target under 5 ms: %s\n", times.back() < 5.0 ? "met" : "MISSED");
  return 0;
}
