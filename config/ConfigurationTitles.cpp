/*
 * Lists the configurations in ServerData through the FileSystem seam and phrases them for an
 * operator: sorted titles, a choices text, and the reason when there is nothing to choose.
 */
#include "config/ConfigurationTitles.h"

#include <algorithm>

#include "platform/os/FileSearch.h"
#include "platform/os/NoCase.h"

namespace config {

std::vector<std::string> ConfigurationTitles(platform::FileSystem& files) {
  std::vector<std::string> titles;
  // A folder whose name matches *.txt is not a configuration, so it is skipped.
  for (const platform::FoundFile& f : platform::FindFiles(files, "ServerData\\*.txt")) {
    if (!f.isDirectory) titles.push_back(f.title);
  }
  // Case is ignored; the stable sort keeps titles that differ only in case in the order FindFiles
  // gave.
  std::stable_sort(titles.begin(), titles.end(),
                   [](const std::string& a, const std::string& b) { return platform::CompareNoCase(a, b) < 0; });
  return titles;
}

std::string ConfigurationChoicesText(const std::vector<std::string>& titles) {
  std::string text = "Several configurations in ServerData; name one with -config NAME:\n";
  for (const std::string& t : titles) text += "  " + t + "\n";
  return text;
}

std::string NoConfigurationReason(platform::FileSystem& files, const std::string& folderName) {
  const std::string where = folderName.empty() ? std::string() : " in \"" + folderName + "\"";
  // Tells a missing folder apart from a folder without .txt files.
  if (!files.IsFolder("ServerData")) return "No folder \"ServerData\"" + where;
  return "No configuration (.txt file) in the folder \"ServerData\"" + where;
}

}  // namespace config
