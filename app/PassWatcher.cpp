/*
 * Runs the hang watch on a thread of its own: Run, under mutex_, asks HangWatch for a verdict from
 * the clock and the pass stamp, runs the chosen action unlocked and sleeps on changed_ for the
 * verdict's wait.
 */
#include "app/PassWatcher.h"

#include <chrono>
#include <optional>
#include <utility>

#include "platform/os/TickClock.h"

namespace app {

PassWatcher::PassWatcher(HangWatchSettings settings, Actions actions)
    : actions_(std::move(actions)), watch_(settings) {}

PassWatcher::~PassWatcher() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  changed_.notify_all();
  (void)thread_.Join(std::chrono::hours(1));
}

bool PassWatcher::Start(std::string* error) {
  return thread_.Start([this] { Run(); }, error);
}

std::function<void()> PassWatcher::PassHook() const {
  // The copied shared_ptr keeps the stamp alive past this object; the +1 leaves 0 for no pass yet,
  // so a pass at 0 ms is stored as 1.
  return [beat = beat_] { beat->store(platform::ProcessMillis() + 1); };
}

void PassWatcher::Arm() {
  {
    std::lock_guard lock(mutex_);
    watch_.Arm(platform::ProcessMillis());
  }
  changed_.notify_all();
}

void PassWatcher::Disarm() {
  std::lock_guard lock(mutex_);
  watch_.Disarm();
}

void PassWatcher::Run() {
  std::unique_lock lock(mutex_);
  while (!ending_) {
    const uint64_t stamp = beat_->load();
    const std::optional<uint64_t> lastPass = stamp == 0 ? std::nullopt : std::optional<uint64_t>(stamp - 1);
    const HangWatch::Verdict verdict = watch_.Check(platform::ProcessMillis(), lastPass);
    if (verdict.hung) {
      // Told once; an action that returns leaves the watch off.
      watch_.Disarm();
      lock.unlock();
      if (actions_.hung) actions_.hung(verdict.silentMs);
      lock.lock();
      continue;
    }
    if (verdict.ping && actions_.ping) {
      lock.unlock();
      actions_.ping();
      lock.lock();
      // A notify from the destructor while ping ran unlocked would be missed by the wait below, so
      // ending_ is checked again here.
      if (ending_) break;
    }
    changed_.wait_for(lock, std::chrono::milliseconds(verdict.waitMs));
  }
}

}  // namespace app
