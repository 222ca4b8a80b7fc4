// The IP log "IPLOG.txt": an append-only text file with one entry per
// captured connection, CR LF on disk. Each entry begins with a line end and
// has none of its own, so a fresh file starts with an empty line:
//   "\n*hh:mm:ss - dd.mm.yyyy* - <address> - <name>[ - Autokicked - IP BANNED]"
// The name is written with its control bytes as blanks (FileSafeName).
//
// The kick is decided before the entry is written, so the entry
// is appended whole, with its kick note, in one write through the file
// system seam. When the file cannot be written there is no entry, but the
// ban check and the kick still take place (RecordConnection).
// Not thread-safe; the server state calls it under the session's lock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "admin/PlayerInfo.h"
#include "platform/os/FileSystem.h"

namespace admin {

inline constexpr std::string_view kIpLogFileName = "IPLOG.txt";
inline constexpr std::string_view kAutokickedSuffix = " - Autokicked - IP BANNED";

// Time and date, address and name: everything but the kick note.
std::string FormatIpLogHead(const LocalTime& connectTime, std::string_view address, std::string_view name);
std::string FormatIpLogEntry(const LocalTime& connectTime, std::string_view address, std::string_view name,
                             bool kicked);

// Appends one whole entry (CR LF on disk); false when the file cannot be
// opened or written.
bool AppendIpLogEntry(platform::FileSystem& files, std::string_view path, std::string_view entry);

struct ConnectionLogResult {
  bool logged = false;  // the log could be opened and the entry written
  bool kicked = false;  // banned, and `kick` reported success
};

// Whether an address is banned now.
using BanQuestion = std::function<bool(const int32_t (&octets)[4])>;

// The first player information for a captured connection: writes the entry
// for `slot` with `name`; if `isBanned` says the slot's address is banned,
// calls `kick`
// (which drops the client under the caller's lock and reports success) and
// notes a successful kick in the entry. Without an open log there is no
// entry, but the check and the kick are made all the same. pendingLog is
// cleared in every case.
ConnectionLogResult RecordConnection(platform::FileSystem& files, std::string_view logPath, ConnectionSlot& slot,
                                     std::string_view name, const BanQuestion& isBanned,
                                     const std::function<bool()>& kick);

}  // namespace admin
