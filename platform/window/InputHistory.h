// Earlier console commands for recall with Up and Down in the input line,
// the same in every front end that has one.
// Holds the newest `capacity` entries; a command equal to the newest one is
// not stored twice. Browsing starts below the newest entry; going down past
// it gives back what was being typed before browsing began. Plain value;
// window thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace window {

class InputHistory {
 public:
  explicit InputHistory(size_t capacity = 100) : capacity_(capacity == 0 ? 1 : capacity) {}

  // A command was sent; browsing starts over.
  void Add(std::string_view command);
  // The entry before the current one (`typed` is the input line now, kept
  // when browsing starts); nullopt at the oldest.
  std::optional<std::string> Older(std::string_view typed);
  // The entry after the current one, or the kept text past the newest;
  // nullopt when not browsing.
  std::optional<std::string> Newer();

  size_t Size() const { return entries_.size(); }

 private:
  size_t capacity_;
  std::deque<std::string> entries_;  // oldest first
  size_t at_ = 0;                    // == size: not browsing
  std::string draft_;
};

}  // namespace window

// The terminal front end's name for it.
namespace terminal {
using window::InputHistory;
}  // namespace terminal
