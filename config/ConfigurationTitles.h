// The configurations a start can choose from: the titles of the .txt files
// in the working folder's ServerData, and how they are named to an operator
// who has to pick one with -config. Any thread; reads the folder each call.
#pragma once

#include <string>
#include <vector>

// Titles (file names without ".txt") of the files in ServerData, sorted the
// way the chooser's list sorts them (letter case ignored).
std::vector<std::string> ConfigurationTitles();

// "Several configurations in ServerData; name one with -config NAME:" and
// one indented line per title, each line ending with a line feed.
std::string ConfigurationChoicesText(const std::vector<std::string>& titles);
