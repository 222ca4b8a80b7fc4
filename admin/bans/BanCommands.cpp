/*
 * Turns each parsed console command into a BanReport and an optional client to kick, by
 * dispatching over the ConsoleCommand variant. Listing and finding only read keeper.Document().
 * Ban, unban and reload go through the keeper, and its report is passed on unchanged.
 */
#include "admin/bans/BanCommands.h"

#include <type_traits>
#include <variant>

#include "admin/bans/BanListText.h"

namespace admin {
namespace {

// Wraps fixed console lines as a report; ok set to false marks a refused command.
BanReport Lines(std::vector<std::string> lines, bool ok = true) {
  BanReport report;
  report.ok = ok;
  report.lines = std::move(lines);
  return report;
}

CommandOutcome Ban(BanKeeper& keeper, const BanTargetCommand& ban, const CommandContext& context) {
  AdminTarget target;
  std::string text = ban.target;
  BanEntry box = ban.box;
  if (ban.byClientId) {
    // An empty lookup function counts as no such client, so the ban fails instead of calling it.
    const std::optional<AdminTarget> client = context.client ? context.client(ban.clientId) : std::nullopt;
    if (!client)
      return {Lines({"There is no client " + std::to_string(ban.clientId) + ": nothing was banned."}, false), {}};
    target = *client;
    target.clientId = ban.clientId;
    const std::optional<BanEntry> address = ParseAddressText(client->address);
    if (!address) {
      return {Lines({"No address was captured for client " + std::to_string(ban.clientId) + ": nothing was banned."},
                    false),
              {}};
    }
    text = client->address;
    box = *address;
  } else {
    target.address = text;
  }
  if (HoldsLoopback(box) && !ban.confirmed) return {Lines({ConfirmLoopbackText(text)}, false), {}};
  BanRecord record;
  record.by = context.who;
  record.at = context.now;
  // 0 seconds leaves until empty, which is a ban without end; now 1000 with 1800 seconds gives
  // until 2800.
  if (ban.seconds > 0) record.until = context.now + ban.seconds;
  record.reason = ban.reason;
  CommandOutcome outcome{keeper.Add(text, record, target, context.now), {}};
  // A kick follows only a ban by id whose addition the keeper reported as ok.
  if (outcome.report.ok && ban.byClientId) outcome.kick = ban.clientId;
  return outcome;
}

CommandOutcome Unban(BanKeeper& keeper, const UnbanCommand& unban, const CommandContext& context) {
  // An index counted from 1 selects one entry; 0 means removal by the exact target box.
  if (unban.index > 0) return {keeper.RemoveAt(unban.index, context.now), {}};
  return {keeper.RemoveExact(unban.target, unban.box, context.now), {}};
}

}  // namespace

CommandOutcome RunConsoleCommand(BanKeeper& keeper, const ConsoleCommand& command, const CommandContext& context) {
  return std::visit(
      [&](const auto& c) -> CommandOutcome {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, ShellLine>) {
          return {};
        } else if constexpr (std::is_same_v<T, BansListCommand>) {
          return {Lines(FormatBansPage(keeper.Document(), c.page, context.now, kBansPageSize)), {}};
        } else if constexpr (std::is_same_v<T, BansFindCommand>) {
          return {Lines(FormatBansFind(keeper.Document(), c.address, c.octets, context.now)), {}};
        } else if constexpr (std::is_same_v<T, BanTargetCommand>) {
          return Ban(keeper, c, context);
        } else if constexpr (std::is_same_v<T, UnbanCommand>) {
          return Unban(keeper, c, context);
        } else if constexpr (std::is_same_v<T, ReloadBansCommand>) {
          return {keeper.Reload(context.now), {}};
        } else if constexpr (std::is_same_v<T, HelpCommand>) {
          return {Lines(ConsoleCommandHelp()), {}};
        } else {
          // Any remaining alternative carries a text, which is printed as a failed report.
          return {Lines({c.text}, false), {}};
        }
      },
      command);
}

}  // namespace admin
