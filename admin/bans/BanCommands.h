// Carries out the console's own ban commands (ConsoleCommand.h) on a
// BanKeeper: what each prints, what it logs, and which client a ban by id
// kicks. A ban by client id bans the address captured for its connection;
// a ban that holds 127.0.0.1 is made only when confirmed. The kick is the
// caller's, made only once the file holds the ban.
// Pure decision logic over the keeper: no window, no engine, no clock (the
// time is in the context). Not thread-safe: the keeper's caller holds its
// lock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "admin/bans/BanKeeper.h"
#include "admin/bans/ConsoleCommand.h"

namespace admin {

struct CommandContext {
  int64_t now = 0;  // seconds since 1970 UTC
  std::string who;  // "window", "headless input", ...
  // The connected client's name and captured address (empty when none was
  // captured); nullopt when no such client is connected.
  std::function<std::optional<AdminTarget>(int32_t clientId)> client;
};

struct CommandOutcome {
  BanReport report;
  std::optional<int32_t> kick;  // the client to drop now that its ban is written
};

// Every kind but ShellLine (which is the engine's): ShellLine does nothing.
CommandOutcome RunConsoleCommand(BanKeeper& keeper, const ConsoleCommand& command, const CommandContext& context);

}  // namespace admin
