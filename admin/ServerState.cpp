/*
 * Routes decoded shell messages and captured console output into the player table, the connection
 * slots, the ban list and a bounded queue of pending lines, and hands the accumulated flags and
 * lines to the refresh. OnShellMessage decodes one block and dispatches on the variant type to a
 * private handler. Info records can trigger a connection log entry and an autokick through the
 * environment. QueueLine is the only way lines enter the queue that TakePendingLines and
 * TakeRefreshInput drain.
 */
#include "admin/ServerState.h"

#include <type_traits>
#include <utility>
#include <variant>

#include "admin/BanFile.h"
#include "admin/IpLog.h"
#include "admin/PlayerUpdates.h"

namespace admin {

std::string DroppedLinesNote(size_t dropped) { return std::to_string(dropped) + " older console lines were dropped."; }

// banListPath_ takes a copy before banLoadPath_ moves the argument out. This depends on their
// declaration order, just as bans_ depends on banLoadPath_ being declared before it.
ServerState::ServerState(std::string incomingName, std::string banListPath, platform::FileSystem& files)
    : files_(files),
      incomingName_(std::move(incomingName)),
      banListPath_(banListPath),
      banLoadPath_(std::move(banListPath)),
      bans_(files_, banLoadPath_) {}

void ServerState::QueueLine(std::string line) {
  // At the cap the oldest line goes: with 1000 lines queued, a new line drops the front one and
  // droppedLines_ becomes 1.
  if (pendingLines_.size() >= kMaxPendingLines) {
    pendingLines_.pop_front();
    ++droppedLines_;
  }
  pendingLines_.push_back(std::move(line));
}

void ServerState::OnShellMessage(const uint8_t* data, uint32_t length, ServerStateEnvironment& env) {
  if (data == nullptr) return;
  const ShellMessage message = DecodeShellMessage(data, length);
  std::visit(
      [this, &env](const auto& m) {
        using T = std::decay_t<decltype(m)>;
        if constexpr (std::is_same_v<T, PlayerAddedMessage>) {
          OnPlayerAdded(m.clientId, env);
        } else if constexpr (std::is_same_v<T, PlayerRemovedMessage>) {
          OnPlayerRemoved(m.clientId);
        } else if constexpr (std::is_same_v<T, PlayerInfoMessage>) {
          OnPlayerInfo(m, env);
        } else if constexpr (std::is_same_v<T, LevelEndingMessage>) {
          OnLevelEnding();
        } else if constexpr (std::is_same_v<T, LevelStartedMessage>) {
          OnLevelStarted(m.levelIndex);
        } else if constexpr (std::is_same_v<T, ConsoleTextMessage>) {
          QueueLine(m.text);
        } else if constexpr (std::is_same_v<T, BanPlayersMessage>) {
          OnBanPlayers(m.clientIds, env);
        }
      },
      message);
}

void ServerState::OnPlayerAdded(int32_t clientId, ServerStateEnvironment& env) {
  ApplyPlayerAdded(players_, clientId, env.NowSeconds(), incomingName_);
  // This is set on every join, including a re-join that replaced an existing record.
  playersChanged_ = 1;
  ++totalPlayers_;
}

void ServerState::OnPlayerRemoved(int32_t clientId) {
  ApplyPlayerRemoved(players_, clientId);
  playersChanged_ = 1;
}

void ServerState::OnPlayerInfo(const PlayerInfoMessage& message, ServerStateEnvironment& env) {
  // This is set before applying, so it is raised even when the first record's id is unknown and
  // nothing is stored.
  playersChanged_ = 1;
  ApplyPlayerInfo(players_, message.records, [this, &env](int32_t clientId, const CPlayerInfo& record) {
    const auto slot = SlotIndexForClient(clientId);
    // Only a slot still flagged with a pending log entry gets one. LogConnection looks the slot up
    // again itself.
    if (slot && slots_[*slot].pendingLog == 1) LogConnection(clientId, record, env);
  });
}

void ServerState::LogConnection(int32_t clientId, const CPlayerInfo& record, ServerStateEnvironment& env) {
  const auto slot = SlotIndexForClient(clientId);
  if (!slot) return;
  const int64_t now = env.NowSeconds();
  ConnectionSlot& connection = slots_[*slot];
  // The entry is found before the kick, while the slot still names it.
  const BanDocEntry* match = bans_.Match(connection.octets, now);
  // The address is copied as a string, like the match above, so the autokick line shows the
  // address the slot held before the drop.
  const std::string address(connection.Address());
  const ConnectionLogResult result = RecordConnection(
      files_, ipLogPath_, connection, record.Name(),
      [this, now](const int32_t(&octets)[4]) { return bans_.IsBanned(octets, now); },
      [&env, clientId] { return env.DropClient(clientId); });
  if (result.kicked && match != nullptr) {
    QueueLine("Autokicked \"" + std::string(record.Name()) + "\" (" + address + "): banned by " + bans_.FileName() +
              ":" + std::to_string(match->line + 1) + " \"" + match->text + "\"");
  }
  // The failure is told once per start, because ResetForStart clears the flag.
  if (!result.logged && !ipLogFailureTold_) {
    ipLogFailureTold_ = true;
    QueueLine(std::string(kIpLogFailedLine));
  }
}

void ServerState::OnLevelEnding() {
  levelChanging_ = 1;
  currentLevel_ = -1;
}

void ServerState::OnLevelStarted(std::optional<int32_t> levelIndex) {
  levelChanging_ = 0;
  levelStarted_ = 1;
  // Without an index the level stays as it was, which is -1 after a level ending.
  if (levelIndex) currentLevel_ = *levelIndex;
}

void ServerState::OnConsoleOutput(const char* text, ServerStateEnvironment& env) {
  if (text == nullptr) return;
  // The line is queued only when ApplyConsoleLine marks it to be shown. It is handed the captured
  // address and the slots along with the local time.
  if (ApplyConsoleLine(text, capturedAddress_, slots_, env.NowLocal()).show) QueueLine(text);
}

void ServerState::RecordStepFailure(std::string engineError) {
  QueueLine(std::move(engineError));
  updateFailed_ = 1;
}

void ServerState::SetFilePaths(std::string ipLogPath, std::string banListPath) {
  ipLogPath_ = std::move(ipLogPath);
  banListPath_ = std::move(banListPath);
}

void ServerState::ResetForStart() {
  pendingLines_.clear();
  droppedLines_ = 0;
  currentLevel_ = -1;
  updateFailed_ = 0;
  playersChanged_ = 0;
  levelChanging_ = 0;
  levelStarted_ = 0;
  ipLogFailureTold_ = false;
  adminLogFailureTold_ = false;
}

void ServerState::ClearForStop() {
  currentLevel_ = -1;
  updateFailed_ = 0;
  players_.Clear();
}

std::vector<std::string> ServerState::TakePendingLines() {
  std::vector<std::string> lines;
  lines.reserve(pendingLines_.size() + 1);
  for (std::string& line : pendingLines_) lines.push_back(std::move(line));
  pendingLines_.clear();
  // Last, where the operator still sees it after the lines scrolled past.
  if (droppedLines_ != 0) lines.push_back(DroppedLinesNote(droppedLines_));
  droppedLines_ = 0;
  return lines;
}

ServerState::RefreshInput ServerState::TakeRefreshInput() {
  // bans is left at zero for the session to fill in.
  RefreshInput in;
  in.playersChanged = playersChanged_ != 0;
  playersChanged_ = 0;
  in.currentLevel = currentLevel_;
  in.lines = TakePendingLines();
  in.levelStarted = levelStarted_ != 0;
  levelStarted_ = 0;
  in.totalPlayers = totalPlayers_;
  return in;
}

std::vector<ServerState::PlayerRow> ServerState::PlayerRows() const {
  std::vector<PlayerRow> rows;
  // Records are moved out of the temporary snapshot, which lives until the loop ends.
  for (CPlayerInfo& record : players_.Snapshot()) {
    const auto slot = SlotIndexForClient(record.clientId);
    std::string address(slot ? slots_[*slot].Address() : std::string_view{});
    rows.push_back(PlayerRow{std::move(record), std::move(address)});
  }
  return rows;
}

ConnectionSlot ServerState::Slot(int32_t clientId) const {
  const auto index = SlotIndexForClient(clientId);
  return index ? slots_[*index] : ConnectionSlot{};
}

}  // namespace admin
