// The console's own commands as rows of the help box: each "usage - what it
// does" line becomes the usage in the key column and the text beside it,
// wrapped so that no row is wider than the smallest terminal the window
// takes (80 columns, the box's frame included). Pure text: any thread.
#pragma once

#include <string>
#include <vector>

namespace app {

inline constexpr size_t kHelpRowWidth = 76;

std::vector<std::string> HelpRows(const std::string& heading, const std::vector<std::string>& commands);

}  // namespace app
