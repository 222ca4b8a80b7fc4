// The session's callbacks, its answers to the state's handlers, and what it
// offers views: snapshots, the refresh's reads and the operator's actions.
#include "engine/ServerSession.h"

#include <span>
#include <utility>

#include "engine/ShellCommands.h"
#include "engine/StateLock.h"
#include "res/StringTable.h"

namespace engine {
namespace {

constexpr std::chrono::milliseconds kNoWait{0};

}  // namespace

ServerSession::ServerSession(SessionDeps deps)
    : m_deps(std::move(deps)),
      m_state(res::LoadStringOrEmpty(res::kIdsIncomingPlayer), std::string(admin::kBanListFileName), *m_deps.files) {
  if (m_deps.wallClock == nullptr) m_deps.wallClock = &m_systemWallClock;
}

ServerSession::~ServerSession() { (void)Stop(); }

void ServerSession::SetOutOfMemoryNotice(std::function<void()> notice) {
  std::lock_guard hold(m_noticeMutex);
  m_outOfMemoryNotice = std::move(notice);
}

// Atomics of the state, read without the lock: the analysis is told so.
bool ServerSession::StepFailedUnlocked() const KORM_NO_THREAD_SAFETY_ANALYSIS { return m_state.StepFailed(); }
bool ServerSession::LevelChangingUnlocked() const KORM_NO_THREAD_SAFETY_ANALYSIS { return m_state.LevelChanging(); }

void ServerSession::OnShellMessage(const uint8_t* data, uint32_t length) {
  StateLock hold(*this);
  hold->OnShellMessage(data, length, *this);
}

void ServerSession::OnConsoleOutput(const char* text) {
  StateLock hold(*this);
  hold->OnConsoleOutput(text, *this);
}

int32_t ServerSession::NotifyShellMessage(const uint8_t* data, uint32_t length) {
  OnShellMessage(data, length);
  return 0;
}

int32_t ServerSession::NotifyConsoleText(const char* text) {
  OnConsoleOutput(text);
  return 0;
}

int32_t ServerSession::NotifyOutOfMemory() {
  // The view is told and posts its own close: a close run here would stop
  // the server, which waits for the very thread that is calling.
  std::lock_guard hold(m_noticeMutex);
  if (m_outOfMemoryNotice) m_outOfMemoryNotice();
  return 0;
}

int32_t ServerSession::NotifyRawData(uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }

ServerEngine* ServerSession::StepEngine() {
  // The pass already holds the block's section; entering it again is free.
  StateLock hold(*this);
  return hold.Engine();
}

// The refresh then stops the server, and the stop shows the text.
void ServerSession::RecordStepFailure(std::string engineError) {
  StateLock hold(*this);
  hold->RecordStepFailure(std::move(engineError));
}

int64_t ServerSession::NowSeconds() { return m_deps.wallClock->NowSeconds(); }

admin::LocalTime ServerSession::NowLocal() { return m_deps.wallClock->NowLocal(); }

// Asked by the state's auto-kick inside a callback, lock held. m_engine is
// the block's forwarding engine, so a kick the engine never returns from
// does not keep a stop waiting; a forfeit stop leaves m_engine alone, so the
// code it was stranded in still reaches the engine it is inside.
bool ServerSession::DropClient(int32_t clientId) {
  StateLock hold(*this);
  ServerEngine* engine = hold.Engine();
  return engine != nullptr && engine->DropClient(static_cast<uint32_t>(clientId)) != 0;
}

std::optional<SessionSnapshot> ServerSession::Snapshot(std::chrono::milliseconds wait) {
  if (m_forfeit) return std::nullopt;  // its lock may be kept for good
  BoundedStateLock hold(*this, wait);
  if (!hold.Held()) return std::nullopt;
  SessionSnapshot snapshot = m_configured;
  snapshot.players = hold->PlayerRows();
  snapshot.totalPlayers = hold->TotalPlayers();
  snapshot.currentLevel = hold->CurrentLevel();
  snapshot.pendingLines.assign(hold->PendingLines().begin(), hold->PendingLines().end());
  return snapshot;
}

ActionResult ServerSession::PostAction(const OperatorAction& action) {
  BoundedStateLock hold(*this, m_deps.engineCallWait);
  if (!hold.Held()) return ActionResult::kBusy;
  // A pinned engine is never called again, whoever asks.
  ServerEngine* engine = m_pinned.load() ? nullptr : hold.Engine();
  if (engine == nullptr) return ActionResult::kNoEngine;
  const auto post = [engine](std::span<const uint8_t> block) {
    (void)engine->PostShellMessage(block.data(), static_cast<uint32_t>(block.size()));
  };
  switch (action.kind) {
    case OperatorAction::Kind::kConsoleCommand:
      post(MakeConsoleCommandMessage(action.command));
      break;
    case OperatorAction::Kind::kKick:
      hold->LogKick(action.number, action.who, engine->DropClient(static_cast<uint32_t>(action.number)) != 0, *this);
      break;
    case OperatorAction::Kind::kNextLevel:
      post(MakeNextLevelMessage());
      break;
    case OperatorAction::Kind::kSelectLevel:
      post(MakeSelectLevelMessage(action.number));
      break;
  }
  return ActionResult::kDone;
}

ConsoleReply ServerSession::RunConsoleCommand(const admin::ConsoleCommand& command, std::string_view who) {
  if (m_forfeit) return {ActionResult::kBusy, {}};  // its lock may be kept for good
  BoundedStateLock hold(*this, m_deps.engineCallWait);
  if (!hold.Held()) return {ActionResult::kBusy, {}};
  admin::CommandOutcome outcome = hold->RunBanCommand(command, who, *this);
  ConsoleReply reply{ActionResult::kDone, std::move(outcome.report.lines)};
  if (outcome.kick) {
    ServerEngine* engine = m_pinned.load() ? nullptr : hold.Engine();
    const bool removed = engine != nullptr && engine->DropClient(static_cast<uint32_t>(*outcome.kick)) != 0;
    hold->LogKick(*outcome.kick, who, removed, *this);
    reply.lines.push_back(removed ? "Client " + std::to_string(*outcome.kick) + " was kicked."
                                  : "Client " + std::to_string(*outcome.kick) + " could not be kicked.");
  }
  return reply;
}

std::optional<admin::ServerState::RefreshInput> ServerSession::TryTakeRefreshInput() {
  BoundedStateLock hold(*this, kNoWait);
  if (!hold.Held()) return std::nullopt;
  hold->PollBans(*this);
  admin::ServerState::RefreshInput in = hold->TakeRefreshInput();
  in.bans = hold->BanCount(NowSeconds());
  return in;
}

std::optional<std::vector<admin::ServerState::PlayerRow>> ServerSession::TryPlayerRows() {
  BoundedStateLock hold(*this, kNoWait);
  if (!hold.Held()) return std::nullopt;
  // The slots are rewritten by the update thread, so their texts are copied
  // under the lock with the records.
  return hold->PlayerRows();
}

std::optional<float> ServerSession::TryClientPing(uint32_t clientId) {
  BoundedStateLock hold(*this, kNoWait);
  if (!hold.Held() || hold.Engine() == nullptr) return std::nullopt;
  float seconds = 0;
  hold.Engine()->QueryClientPing(clientId, &seconds);
  return seconds;
}

int ServerSession::TotalPlayers() {
  if (m_forfeit) return 0;
  StateLock hold(*this);
  return hold->TotalPlayers();
}

int ServerSession::CurrentLevel() {
  if (m_forfeit) return -1;
  StateLock hold(*this);
  return hold->CurrentLevel();
}

admin::ConnectionSlot ServerSession::Slot(int32_t clientId) {
  if (m_forfeit) return {};
  StateLock hold(*this);
  return hold->Slot(clientId);
}

std::vector<admin::CPlayerInfo> ServerSession::PlayersSnapshot() {
  if (m_forfeit) return {};
  StateLock hold(*this);
  return hold->Players().Snapshot();
}

std::vector<std::string> ServerSession::PendingLinesSnapshot() {
  if (m_forfeit) return {};
  StateLock hold(*this);
  return {hold->PendingLines().begin(), hold->PendingLines().end()};
}

}  // namespace engine
