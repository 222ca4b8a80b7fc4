// One axis of the dialog layout: places positions given in dialog units onto
// terminal cells. Every distinct dialog-unit coordinate is one node (so edges
// that line up in the template line up on the screen); constraints say how
// many cells at least lie between two nodes. The solution stays as close to
// the proportional mapping as the constraints allow, compressing toward the
// far end only where the room runs out. Pure value type, any thread.
#pragma once

#include <map>
#include <optional>
#include <vector>

namespace terminal {

class AxisSolver {
 public:
  // `extentDu` dialog units map onto `cells` cells.
  AxisSolver(int extentDu, int cells);

  // The node of a coordinate (created on first use).
  int Node(int du);
  // Position(to) - Position(from) >= minCells.
  void AtLeast(int fromDu, int toDu, int minCells);

  // The cell of every node, or nullopt when the constraints cannot be met
  // within the cells.
  std::optional<std::map<int, int>> Solve() const;

 private:
  struct Constraint {
    int from, to, min;
  };
  int extentDu_;
  int cells_;
  std::map<int, int> nodes_;  // du -> node index
  std::vector<int> nodeDu_;
  std::vector<Constraint> constraints_;
};

}  // namespace terminal
