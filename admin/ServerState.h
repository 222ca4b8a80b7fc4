// ServerState: everything about a hosted server that the engine's callbacks
// write, and the callbacks' handlers: the player table, the connection slots
// with the captured address, the pending console lines, the ban list, the
// level flags, the players-changed and update-failed flags and the count of
// joins.
//
// Threads and locks. The object has no lock of its own and is not
// thread-safe: its owner (engine::ServerSession) keeps it behind the lock it
// shares with the update thread and hands out a reference only to whoever
// holds that lock (see engine/StateLock.h). Two flags are atomics because a
// view reads them without the lock, once per refresh, to decide whether to
// go on at all: StepFailed and LevelChanging. Everything else is touched
// only under the lock.
//
// The handlers never read a clock, a file name or the engine themselves:
// what they need from outside comes through ServerStateEnvironment, asked
// while the lock is held.
//
// Bans. The ban list (BanKeeper) is matched at every join; the console's
// ban commands, the start's load and the refresh's poll go through the
// state as well, under the same lock, so a change holds for the next join
// at once. Each ban action, and each kick an operator asks for, appends one
// line to the admin log (ADMINLOG.txt, through the same file system).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "admin/BanList.h"
#include "admin/bans/BanCommands.h"
#include "admin/bans/BanKeeper.h"
#include "admin/ConsoleCapture.h"
#include "admin/AdminLog.h"
#include "admin/PlayerInfo.h"
#include "admin/PlayerTable.h"
#include "admin/ShellMessage.h"
#include "platform/os/FileSystem.h"

namespace admin {

// What the handlers ask of the world outside, with the state's lock held.
class ServerStateEnvironment {
 public:
  virtual int64_t NowSeconds() = 0;  // join times
  virtual LocalTime NowLocal() = 0;  // connect times
  // Drops a client from the engine; true when the engine reports it removed.
  virtual bool DropClient(int32_t clientId) = 0;

 protected:
  ~ServerStateEnvironment() = default;
};

// The engine may print without pause while nobody takes its lines (a level
// that ends and none starts); beyond this many the oldest lines are dropped.
inline constexpr size_t kMaxPendingLines = 1000;

// Told once per start when an IP log entry could not be written.
inline constexpr std::string_view kIpLogFailedLine =
    "The IP log IPLOG.txt could not be written; bans are still enforced.";

// Told once per start when an admin log line could not be written.
inline constexpr std::string_view kAdminLogFailedLine =
    "The admin log ADMINLOG.txt could not be written; the ban actions themselves were carried out.";

// The line that stands for lines dropped from the pending queue.
std::string DroppedLinesNote(size_t dropped);

class ServerState {
 public:
  // `incomingName` names a player whose record has not arrived yet. The ban
  // list is read from `banListPath` at once and again after every shell ban.
  // Every file is read and written through `files` (not owned; it must
  // outlive the state and serve whichever thread holds the state's lock).
  explicit ServerState(std::string incomingName, std::string banListPath = std::string(kBanListFileName),
                       platform::FileSystem& files = platform::FileSystem::Default());
  ServerState(const ServerState&) = delete;
  ServerState& operator=(const ServerState&) = delete;

  // --- engine callbacks (the update thread, or whichever thread is inside
  // an engine call) ---
  void OnShellMessage(const uint8_t* data, uint32_t length, ServerStateEnvironment& env);
  void OnConsoleOutput(const char* text, ServerStateEnvironment& env);
  // The update step's failure: the engine's text is queued, the flag set.
  void RecordStepFailure(std::string engineError);
  bool StepFailed() const { return updateFailed_.load() != 0; }

  // --- the start and stop sequence ---
  // Where the IP log is written and shell bans are appended (the list is
  // still read from the path given at construction).
  void SetFilePaths(std::string ipLogPath, std::string banListPath);
  // A start: no pending lines, no current level, every flag clear; the IP
  // log's trouble is told again.
  void ResetForStart();
  // A stop: the table is emptied, no current level, the failure forgotten.
  // Slots, the capture, the ban list and the join count are kept.
  void ClearForStop();

  // --- bans (ServerStateBans.cpp); `who` names the operator's view ---
  // The start: the list read again, entries ended while stopped dropped;
  // what it says is queued.
  void LoadBans(ServerStateEnvironment& env);
  // From the refresh: hand edits and ended entries (at most once a second).
  void PollBans(ServerStateEnvironment& env);
  // A console command other than a shell line. The lines are the answer,
  // for the caller to print at once; `kick` is the client to drop.
  CommandOutcome RunBanCommand(const ConsoleCommand& command, std::string_view who, ServerStateEnvironment& env);
  // The admin log line of an operator's kick.
  void LogKick(int32_t clientId, std::string_view who, bool removed, ServerStateEnvironment& env);
  // Bans in force at `now`.
  size_t BanCount(int64_t now) const { return bans_.ActiveCount(now); }
  void SetAdminLogPath(std::string path) { adminLogPath_ = std::move(path); }

  // --- the refresh ---
  // Moves the pending lines out, in order. When the oldest lines had to be
  // dropped, one more line at the end says how many.
  std::vector<std::string> TakePendingLines();
  struct RefreshInput {
    bool playersChanged = false;
    int currentLevel = -1;
    bool levelStarted = false;
    int totalPlayers = 0;
    size_t bans = 0;  // bans in force (set by the session, which knows the time)
    std::vector<std::string> lines;
  };
  // What one refresh pass takes: the flags are copied and cleared, the
  // lines moved out.
  RefreshInput TakeRefreshInput();
  bool LevelChanging() const { return levelChanging_.load() != 0; }

  struct PlayerRow {
    CPlayerInfo record;
    std::string address;  // of the record's connection slot; empty without one
  };
  // Copies of the records in table order, each with its slot's address.
  std::vector<PlayerRow> PlayerRows() const;

  // --- reading (tests, and the session under the lock) ---
  const PlayerTable& Players() const { return players_; }
  ConnectionSlot Slot(int32_t clientId) const;
  std::string_view CapturedAddress() const { return FieldText(capturedAddress_); }
  const std::deque<std::string>& PendingLines() const { return pendingLines_; }
  int CurrentLevel() const { return currentLevel_; }
  bool PlayersChanged() const { return playersChanged_ != 0; }
  bool LevelStarted() const { return levelStarted_ != 0; }
  int TotalPlayers() const { return totalPlayers_; }
  const BanKeeper& Bans() const { return bans_; }

 private:
  void QueueLine(std::string line);
  void OnPlayerAdded(int32_t clientId, ServerStateEnvironment& env);
  void OnPlayerRemoved(int32_t clientId);
  void OnPlayerInfo(const PlayerInfoMessage& message, ServerStateEnvironment& env);
  void LogConnection(int32_t clientId, const CPlayerInfo& record, ServerStateEnvironment& env);
  void OnLevelEnding();
  void OnLevelStarted(std::optional<int32_t> levelIndex);
  void OnBanPlayers(const std::vector<int32_t>& clientIds, ServerStateEnvironment& env);
  // The target as the table and slots know it.
  AdminTarget TargetOf(int32_t clientId) const;
  // Writes each event's admin log line (`who` for events without their own).
  void LogBanEvents(const std::vector<BanEvent>& events, std::string_view who, ServerStateEnvironment& env);

  platform::FileSystem& files_;
  std::string incomingName_;
  std::string ipLogPath_ = "IPLOG.txt";
  std::string banListPath_;
  const std::string banLoadPath_;
  PlayerTable players_;
  ConnectionSlots slots_{};
  char capturedAddress_[kMaxCapturedAddressChars + 1] = {};
  std::deque<std::string> pendingLines_;
  size_t droppedLines_ = 0;
  BanKeeper bans_;
  std::string adminLogPath_ = std::string(kAdminLogFileName);
  int currentLevel_ = -1;
  int playersChanged_ = 0;
  int levelStarted_ = 0;
  std::atomic<int> levelChanging_{0};
  std::atomic<int> updateFailed_{0};
  int totalPlayers_ = 0;  // joins since the window was made; never reset
  bool ipLogFailureTold_ = false;
  bool adminLogFailureTold_ = false;
};

}  // namespace admin
