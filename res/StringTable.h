// The program's string table: every user-visible text under its id.
// Read-only data, safe to read from any thread.
#pragma once

#include <optional>
#include <string>

namespace res {

// Ids the code names. The numbers are the string table's own.
enum StringId : int {
  kIdsSetupFailed = 1,
  kIdsNetServiceFailed = 7,
  kIdsWindowTitle = 8,
  kIdsStopCaption = 9,
  kIdsNoConfig = 10,
  kIdsConfigUnreadable = 11,
  kIdsNoMaps = 12,
  kIdsUnknownGameType = 13,
  kIdsResourcesFailed = 103,
  kIdsOutOfMemory = 106,
  kIdsGameCodeFailed = 107,
  kIdsStartFailed = 109,
  kIdsLevelFailed = 110,
  kIdsConfirmStop = 121,
  kIdsInitializing = 122,
  kIdsInitialized = 123,
  kIdsHostFailed = 124,
  kIdsRunning = 125,
  kIdsStopped = 143,
  kIdsColName = 147,
  kIdsColPing = 148,
  kIdsColKills = 149,
  kIdsColScore = 150,
  kIdsColWorld = 151,
  kIdsColLives = 152,
  kIdsServer = 153,
  kIdsColTime = 157,
  kIdsIncomingPlayer = 162,
  kIdsGameTypeFirst = 2000,  // 2000..2005: game types 1..6
  kIdsGameTypeUnknown = 2006,
};

// The text of a string, or nullopt when the table has no such id.
std::optional<std::string> LoadString(int id);

// The text of a string, or the empty text when the table has no such id.
std::string LoadStringOrEmpty(int id);

// The application name, the caption of the error boxes.
inline constexpr const char* kAppName = "KORMServ";

}  // namespace res
