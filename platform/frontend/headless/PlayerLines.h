// PlayerLines: the lines that tell a log who joined and who left, from the
// rows of the player list. The engine's own line about a new client comes
// before the client's name is known, and nothing at all is said when one
// leaves; so a player is announced once a row shows the name, and said to
// have left when an announced row is gone.
//
// Plain value; one thread (the front end's).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace window {

class PlayerLines {
 public:
  struct Row {
    intptr_t clientId = 0;  // 0: not filled in yet
    std::string cell;       // the Name column: "Name - [address]"
  };

  // The lines for the change from the rows seen last to `rows`, in row
  // order, the leaves first: "joined: <cell> (id N)", "left: <cell> (id N)".
  std::vector<std::string> Update(const std::vector<Row>& rows);

 private:
  std::map<intptr_t, std::string> announced_;  // client id -> the cell announced
};

}  // namespace window
