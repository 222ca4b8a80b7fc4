// The server state's ban list: the start's load, the refresh's poll, the
// console's commands, the shell's bans, and their admin log lines.
#include <utility>

#include "admin/BanFile.h"
#include "admin/PlayerUpdates.h"
#include "admin/ServerState.h"

namespace admin {

void ServerState::LoadBans(ServerStateEnvironment& env) {
  // Load and Poll report the same way: their lines go to the queue, and their events go to the
  // admin log under kExpiryWho unless an event names its own actor.
  BanReport report = bans_.Load(env.NowSeconds());
  for (std::string& line : report.lines) QueueLine(std::move(line));
  LogBanEvents(report.events, kExpiryWho, env);
}

void ServerState::PollBans(ServerStateEnvironment& env) {
  BanReport report = bans_.Poll(env.NowSeconds());
  for (std::string& line : report.lines) QueueLine(std::move(line));
  LogBanEvents(report.events, kExpiryWho, env);
}

CommandOutcome ServerState::RunBanCommand(const ConsoleCommand& command, std::string_view who,
                                          ServerStateEnvironment& env) {
  CommandContext context;
  context.now = env.NowSeconds();
  context.who = std::string(who);
  // Only ids that have a table entry resolve to a target; any other id gives nullopt.
  context.client = [this](int32_t clientId) -> std::optional<AdminTarget> {
    if (players_.Find(clientId) == nullptr) return std::nullopt;
    return TargetOf(clientId);
  };
  CommandOutcome outcome = RunConsoleCommand(bans_, command, context);
  // Events are logged under the operator's view name before the outcome goes back for printing.
  LogBanEvents(outcome.report.events, who, env);
  return outcome;
}

void ServerState::LogKick(int32_t clientId, std::string_view who, bool removed, ServerStateEnvironment& env) {
  // The detail is empty when the engine removed the client, so only a kick that did not take
  // carries a note.
  LogBanEvents({BanEvent{AdminAction::kKick, TargetOf(clientId), removed ? "" : "the engine did not remove it", {}}},
               who, env);
}

void ServerState::OnBanPlayers(const std::vector<int32_t>& clientIds, ServerStateEnvironment& env) {
  std::vector<int32_t> written;
  // written receives the ids whose bans were appended, and each of these becomes a shell-ban
  // event.
  AppendShellBans(files_, banListPath_, players_, slots_, clientIds, &written);
  // Read back as a whole, so the list holds what the file holds.
  BanReport report = bans_.Reload(env.NowSeconds(), false);
  for (std::string& line : report.lines) QueueLine(std::move(line));
  // Shell-ban events follow the reload's own events, so their log lines come after them.
  for (int32_t id : written) report.events.push_back({AdminAction::kShellBan, TargetOf(id), {}, {}});
  LogBanEvents(report.events, "shell", env);
}

AdminTarget ServerState::TargetOf(int32_t clientId) const {
  AdminTarget target;
  target.clientId = clientId;
  // The name and address stay empty when the id has no record or no slot.
  if (const CPlayerInfo* record = players_.Find(clientId)) target.name = std::string(record->Name());
  if (const auto slot = SlotIndexForClient(clientId)) target.address = std::string(slots_[*slot].Address());
  return target;
}

void ServerState::LogBanEvents(const std::vector<BanEvent>& events, std::string_view who, ServerStateEnvironment& env) {
  if (events.empty()) return;
  // The local time is read once, so every line of one batch carries the same time. An empty batch
  // reads no clock.
  const LocalTime when = env.NowLocal();
  for (const BanEvent& e : events) {
    const std::string line =
        FormatAdminActionLine(when, e.action, e.who.empty() ? who : std::string_view(e.who), e.target, e.detail);
    if (!AppendAdminLogLine(files_, adminLogPath_, line) && !adminLogFailureTold_) {
      adminLogFailureTold_ = true;
      QueueLine(std::string(kAdminLogFailedLine));
    }
  }
}

}  // namespace admin
