/*
 * Keeps a bounded list of sent commands and a browse position at_. at_ equal to the entry count
 * means the input line shows the text typed before browsing began.
 */
#include "platform/window/InputHistory.h"

namespace window {

void InputHistory::Add(std::string_view command) {
  // Empty commands and repeats of the newest are not stored, but browsing still resets.
  if (!command.empty() && (entries_.empty() || entries_.back() != command)) {
    entries_.emplace_back(command);
    while (entries_.size() > capacity_) entries_.pop_front();
  }
  at_ = entries_.size();
  draft_.clear();
}

std::optional<std::string> InputHistory::Older(std::string_view typed) {
  if (at_ > entries_.size()) at_ = entries_.size();
  if (at_ == 0) return std::nullopt;
  // The draft is saved only on the first step away from it.
  if (at_ == entries_.size()) draft_ = typed;
  --at_;
  return entries_[at_];
}

std::optional<std::string> InputHistory::Newer() {
  if (at_ >= entries_.size()) return std::nullopt;
  ++at_;
  if (at_ == entries_.size()) return draft_;
  return entries_[at_];
}

}  // namespace window
