// The configurations a start can choose from: the titles of the .txt files
// in ServerData (read through the file system seam, by default the working
// folder's), and how they are named to an operator who has to pick one with
// -config. Any thread the seam allows; reads the folder each call.
#pragma once

#include <string>
#include <vector>

#include "platform/os/FileSystem.h"

namespace config {

// Titles (file names without ".txt") of the files in ServerData, sorted the
// way the chooser's list sorts them (letter case ignored).
std::vector<std::string> ConfigurationTitles(platform::FileSystem& files = platform::FileSystem::Default());

// "Several configurations in ServerData; name one with -config NAME:" and
// one indented line per title, each line ending with a line feed.
std::string ConfigurationChoicesText(const std::vector<std::string>& titles);

// Why there is nothing to choose from: no "ServerData" folder, or one without
// a .txt file. `folderName` names the folder `files` stands for (the working
// folder, as the operator knows it); when empty the text names none.
std::string NoConfigurationReason(platform::FileSystem& files, const std::string& folderName);

}  // namespace config
