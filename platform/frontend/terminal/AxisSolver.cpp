#include "platform/frontend/terminal/AxisSolver.h"

#include <algorithm>
#include <cmath>

namespace terminal {

AxisSolver::AxisSolver(int extentDu, int cells) : extentDu_(std::max(extentDu, 1)), cells_(cells) {
  Node(0);
  Node(extentDu_);
}

int AxisSolver::Node(int du) {
  auto [it, added] = nodes_.emplace(du, static_cast<int>(nodeDu_.size()));
  if (added) nodeDu_.push_back(du);
  return it->second;
}

void AxisSolver::AtLeast(int fromDu, int toDu, int minCells) {
  const int a = Node(fromDu);
  const int b = Node(toDu);
  if (a == b) {
    if (minCells > 0) constraints_.push_back({a, b, minCells});  // cannot be met
    return;
  }
  constraints_.push_back({a, b, minCells});
}

std::optional<std::map<int, int>> AxisSolver::Solve() const {
  const size_t n = nodeDu_.size();
  if (cells_ <= 0) return std::nullopt;
  // Earliest positions: the proportional cell, pushed right by constraints.
  std::vector<long> early(n);
  for (size_t i = 0; i < n; ++i) {
    const int du = std::clamp(nodeDu_[i], 0, extentDu_);
    early[i] = std::lround(static_cast<double>(du) * cells_ / extentDu_);
  }
  // Latest positions: the far end, pulled left by constraints.
  std::vector<long> late(n, cells_);
  late[static_cast<size_t>(nodes_.at(0))] = 0;
  // Longest paths by relaxation; a pass more than the node count means a
  // cycle that can never be satisfied.
  for (size_t pass = 0;; ++pass) {
    bool changed = false;
    for (const Constraint& c : constraints_) {
      const auto from = static_cast<size_t>(c.from), to = static_cast<size_t>(c.to);
      if (early[to] < early[from] + c.min) {
        early[to] = early[from] + c.min;
        changed = true;
      }
      if (late[from] > late[to] - c.min) {
        late[from] = late[to] - c.min;
        changed = true;
      }
    }
    if (!changed) break;
    if (pass > n + 1) return std::nullopt;
  }
  std::map<int, int> result;
  std::vector<long> pos(n);
  for (size_t i = 0; i < n; ++i) {
    pos[i] = std::min(early[i], late[i]);
    if (pos[i] < 0 || pos[i] > cells_) return std::nullopt;
  }
  for (const Constraint& c : constraints_) {
    if (pos[static_cast<size_t>(c.to)] - pos[static_cast<size_t>(c.from)] < c.min) return std::nullopt;
  }
  for (const auto& [du, node] : nodes_) result[du] = static_cast<int>(pos[static_cast<size_t>(node)]);
  return result;
}

}  // namespace terminal
