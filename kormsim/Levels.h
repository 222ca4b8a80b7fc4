// The level rotation: the map list of the game record, the running level and
// its time limit. Pure logic; the caller passes the time and reports changes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kormsim/Clients.h"

namespace kormsim {

class LevelRotation {
 public:
  LevelRotation() = default;
  // `limitSeconds` 0 = levels never end by themselves.
  LevelRotation(std::vector<std::string> maps, double limitSeconds);

  bool HasMaps() const { return !maps_.empty(); }
  int MapCount() const { return static_cast<int>(maps_.size()); }
  bool IsValid(int index) const { return index >= 0 && index < MapCount(); }
  std::optional<int> Current() const { return current_; }
  std::string CurrentMap() const { return current_ ? maps_[static_cast<std::size_t>(*current_)] : std::string(); }
  const std::string& MapName(int index) const { return maps_.at(static_cast<std::size_t>(index)); }

  // Starts level `index` (must be valid) at `now`.
  void Start(int index, Clock::time_point now);
  // The level after the running one, wrapping; 0 when none runs.
  int NextIndex() const;
  // True when the running level has used up its time limit at `now`.
  bool Expired(Clock::time_point now) const;

 private:
  std::vector<std::string> maps_;
  Clock::duration limit_{};
  std::optional<int> current_;
  Clock::time_point startedAt_{};
};

}  // namespace kormsim
