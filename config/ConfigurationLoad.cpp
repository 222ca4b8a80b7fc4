/*
 * Runs one configuration through the start steps and hands everything back in a
 * ConfigurationOutcome, where each failure sets `message` and `diagnostic` and leaves later fields
 * unfilled. The path is completed first. An attribute store then lives only inside a block, while
 * ConfigurationReader copies its values into ServerOptions and the GameType line is noted for a
 * later diagnostic. Warnings about overridden keys are annotated and sorted by line. The record is
 * then filled, its game type and maps are checked, and only then are -port/-name applied and the
 * level rows built.
 */
#include "config/ConfigurationLoad.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "attrib/AttributeFile.h"
#include "config/ConfigPath.h"
#include "config/ConfigurationReader.h"
#include "config/FillGameOptions.h"
#include "config/GameTypes.h"
#include "config/ServerOptions.h"
#include "res/StringTable.h"

namespace config {

namespace {

// The store records nothing when the file cannot be opened, nor for some
// structural faults; tell the operator which of the two it was.
std::string LoadFailureText(const CAttributeFile& store, const std::string& path, platform::FileSystem& files) {
  // The store's own message is the most specific, so it wins; otherwise a failed plain read means
  // the file could not be opened, and a readable file the store still refused is reported as a
  // structural fault.
  if (!store.LastMessage().empty()) return store.LastMessage();
  if (!files.ReadFile(path)) return "File \"" + path + "\": cannot be opened";
  return "File \"" + path + "\": text outside a section (a key before the first [Tag] header, or a stray token)";
}

// A value the command line replaces never reaches the record: its warning
// says what takes its place, or it would name a value nobody hosts.
void NoteReplaced(std::vector<FileWarning>& warnings, std::string_view key, const std::string& replacement) {
  // Matches the prefix SectionReader::Warn gives [Settings] warnings. For example, "[Settings]
  // PortID = 70000 does not fit its field (0 to 65535); the record holds 4464" gains " (-port 8080
  // takes its place)".
  const std::string start = "[Settings] " + std::string(key) + " ";
  for (FileWarning& warning : warnings) {
    if (warning.text.starts_with(start)) warning.text += " (" + replacement + " takes its place)";
  }
}

// The section that holds a game type's settings and maps.
const char* GameSection(int32_t gameType) {
  // Game types 1 to 6 index the table from 0; any other value gives an empty section name.
  static const char* const kSections[] = {"Deathmatch", "TeamDeathmatch", "Hunt", "Survivor", "Overrun", "Evac"};
  return gameType >= 1 && gameType <= 6 ? kSections[gameType - 1] : "";
}

// A line of 0 means the line is unknown, so only the path is given, as in "cfg.txt" rather than
// "cfg.txt:12".
std::string Where(const std::string& path, int32_t line) { return line > 0 ? path + ":" + std::to_string(line) : path; }

}  // namespace

ConfigurationOutcome LoadConfiguration(const std::string& name, const StartOptions& overrides,
                                       platform::FileSystem& files) {
  ConfigurationOutcome out;
  // Seeded with the name so the outcome names something even when LocateConfigFile refuses and
  // leaves `path` unchanged.
  out.path = name;
  if (!LocateConfigFile(name, out.path, files)) {
    out.message = res::kIdsConfigUnreadable;
    out.diagnostic = "\"" + name + "\": the path is longer than " + std::to_string(kMaxConfigPath) + " characters";
    return out;
  }

  ServerOptions options;
  int32_t gameTypeLine = 0;
  {
    // The store is scoped to this block, so the GameType line must be taken from it before the
    // block closes.
    CAttributeFile store;
    if (!store.Load(out.path, files)) {
      out.message = res::kIdsConfigUnreadable;
      out.diagnostic = LoadFailureText(store, out.path, files);
      return out;
    }
    ConfigurationReader(options, store, &out.warnings);
    gameTypeLine = store.KeyLine("Settings", "GameType");
  }
  if (overrides.port) NoteReplaced(out.warnings, "PortID", "-port " + std::to_string(*overrides.port));
  if (overrides.name) {
    NoteReplaced(out.warnings, "ServerName", "-name");
    if (overrides.name->size() > kServerNameMax) {
      out.warnings.push_back({"kormserv", 0,
                              "-name is " + std::to_string(overrides.name->size()) +
                                  " characters long; the record holds the first " + std::to_string(kServerNameMax) +
                                  ": \"" + overrides.name->substr(0, kServerNameMax) + "\""});
    }
  }
  // A stable sort keeps the reader's order among warnings on the same line; line-0 warnings, such
  // as the -name length note, come first.
  std::stable_sort(out.warnings.begin(), out.warnings.end(),
                   [](const FileWarning& a, const FileWarning& b) { return a.line < b.line; });
  FillGameOptions(options, out.record);
  // Set after filling, so the file's Dedicated value never reaches the record.
  out.record.SetDedicated(1);

  // FillGameOptions writes nothing for an unknown type, so the record's game type stays 0. The
  // diagnostic quotes the value as read, e.g. "cfg.txt:5: [Settings] GameType = 9 is no game type
  // (1 to 6)".
  if (out.record.GameType() < 1) {
    out.message = res::kIdsUnknownGameType;
    out.diagnostic = Where(out.path, gameTypeLine) + ": [Settings] GameType = " + std::to_string(options.gameType) +
                     " is no game type (1 to 6)";
    return out;
  }
  // Built once because both map checks below report the same text.
  const std::string noMap = out.path + ": [" + GameSection(out.record.GameType()) +
                            "] names no map (Map00, Map01, ... in order, each with a name)";
  if (out.record.MapCount() == 0) {
    out.message = res::kIdsNoMaps;
    out.diagnostic = noMap;
    return out;
  }
  // Applied only after the checks pass, so an outcome that failed earlier carries a record without
  // the overrides.
  ApplyStartOptions(overrides, out.record);
  out.levelItems = LevelItems(out.record);
  // This failure still returns the filled record and the level items, with only the message and
  // diagnostic added.
  if (out.levelItems.empty()) {
    out.message = res::kIdsNoMaps;
    out.diagnostic = noMap;
  }
  return out;
}

}  // namespace config
