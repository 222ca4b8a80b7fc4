/*
 * Tracks which map runs and since when, and answers rotation and expiry questions from that.
 */
#include "kormsim/Levels.h"

namespace kormsim {

LevelRotation::LevelRotation(std::vector<std::string> maps, double limitSeconds)
    : maps_(std::move(maps)),
      limit_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(limitSeconds))) {}

void LevelRotation::Start(int index, Clock::time_point now) {
  // An out-of-range index leaves the running level and its start time unchanged.
  if (!IsValid(index)) return;
  current_ = index;
  startedAt_ = now;
}

int LevelRotation::NextIndex() const {
  if (!current_ || maps_.empty()) return 0;
  // Wraps around: with 3 maps and level 2 running, the next is 0.
  return (*current_ + 1) % MapCount();
}

bool LevelRotation::Expired(Clock::time_point now) const {
  return current_ && limit_ > Clock::duration::zero() && now - startedAt_ >= limit_;
}

}  // namespace kormsim
