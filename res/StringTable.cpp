/*
 * Keeps every string as an id and text pair in one constant array sorted by id, and looks ids up
 * by binary search. A compile-time check enforces the sort order. LoadString reports a miss as
 * nullopt, and LoadStringOrEmpty turns that miss into empty text.
 */
#include "res/StringTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace res {
namespace {

struct Entry {
  int id;
  const char* text;
};

// Sorted by id.
constexpr std::array kStrings = {
    Entry{1, "ERROR - Unable to setup the network game server."},
    Entry{7, "ERROR - Unable to set the network service."},
    Entry{8, "Tessel's Korm Dedicated Server V1.0.3"},
    Entry{9, "TesselKORMServ"},
    Entry{10,
          "ERROR - No server configuration file.  A configuration file must be setup inside the "
          "game menus and selected for the server."},
    Entry{11, "ERROR - The config file could not be read properly. The file may be corrupt."},
    Entry{12, "ERROR - This config file has no maps selected."},
    Entry{13, "ERROR - The config file contains an unknown game type."},
    Entry{103, "ERROR - Unable to load resources."},
    Entry{106, "ERROR - Out of memory.  The server will be shutdown."},
    Entry{107, "ERROR - Unable to load the game binaries."},
    Entry{109, "ERROR - Unable to start server."},
    Entry{110, "ERROR - Unable to load the selected map."},
    Entry{121, "Are you sure you want to stop the server?"},
    Entry{122, "Initializing the server..."},
    Entry{123, "Server initialized."},
    Entry{124, "ERROR - Unable to host the game."},
    Entry{125, "Server is running."},
    Entry{143, "Server stopped."},
    Entry{147, "Name"},
    Entry{148, "Ping"},
    Entry{149, "Kills"},
    Entry{150, "Score"},
    Entry{151, "World"},
    Entry{152, "Lives"},
    Entry{153, "Server"},
    Entry{157, "Time"},
    Entry{162, "<Incoming Player>"},
    Entry{2000, "Deathmatch"},
    Entry{2001, "Team Deathmatch"},
    Entry{2002, "Hunt"},
    Entry{2003, "Survivor"},
    Entry{2004, "Overrun"},
    Entry{2005, "Evacuation"},
    Entry{2006, "Unknown"},
};

// If an entry is added out of id order, the build fails here, because lower_bound would otherwise
// skip past ids that are present.
static_assert(std::is_sorted(kStrings.begin(), kStrings.end(),
                             [](const Entry& a, const Entry& b) { return a.id < b.id; }));

}  // namespace

std::optional<std::string> LoadString(int id) {
  auto it =
      std::lower_bound(kStrings.begin(), kStrings.end(), id, [](const Entry& e, int want) { return e.id < want; });
  // lower_bound stops at the first entry whose id is not below the one wanted. An absent id lands
  // on a larger id or on the end: 14, for example, lands on 103. That is why the id must be
  // compared again here.
  if (it == kStrings.end() || it->id != id) return std::nullopt;
  return std::string(it->text);
}

// A missing id and a stored empty text give the same result here; callers that must tell them
// apart use LoadString.
std::string LoadStringOrEmpty(int id) { return LoadString(id).value_or(std::string()); }

}  // namespace res
