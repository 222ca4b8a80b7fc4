// The session's start steps and its stop.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "config/GameOptions.h"
#include "engine/NetService.h"
#include "engine/ServerSession.h"
#include "engine/ShellCommands.h"
#include "engine/StateLock.h"

namespace engine {

// Before the update thread exists, the owner thread is the only one inside
// the engine (the callbacks of a start step run on it too, and take the
// lock re-entrantly), so the start steps need no lock; once it runs they
// would race it, so asking then is a bug.
ServerEngine* ServerSession::StartEngine() KORM_NO_THREAD_SAFETY_ANALYSIS {
  if (m_updateThread.IsRunning()) std::abort();
  return m_engine;
}

bool ServerSession::Open() {
  // A forfeit block is still in a stranded thread's hands; it is not
  // replaced, and nothing starts again.
  if (m_forfeit) return false;
  // The stop before this start let go of the last block (a stranded thread
  // may still hold one of its own); each start has a fresh one.
  auto block = std::make_shared<UpdateShared>(static_cast<ServerAppHandler*>(this));
  m_lock.Replace(block);

  ServerEngine* obtained = nullptr;
  // A pinned engine's library is never asked again.
  if (m_pinned.load() || m_deps.engineProvider == nullptr || !m_deps.engineProvider->Obtain(&obtained) ||
      obtained == nullptr) {
    return false;
  }
  // The session calls the engine through the block, so an engine call made
  // inside a callback (an auto-kick) that never returns cannot hold up the
  // stop; the engine gets the block's forwarding handler, so a callback
  // from a stranded thread never reaches this session.
  block->SetEngine(obtained);
  StateLock hold(*this);
  m_engine = &block->Engine();
  m_held = true;
  return true;
}

bool ServerSession::AttachHandler() {
  ServerEngine* engine = StartEngine();
  const std::shared_ptr<UpdateShared> block = m_lock.Block();
  return engine != nullptr && block && engine->AttachHandler(&block->Handler()) == 0;
}

bool ServerSession::LoadResources() {
  ServerEngine* engine = StartEngine();
  if (engine == nullptr) return false;
  return LoadResourceList(engine, BuildResourceList(m_deps.resources)) != 0;
}

std::vector<std::string> ServerSession::BeginRun() {
  StateLock hold(*this);
  std::vector<std::string> lines = hold->TakePendingLines();
  hold->ResetForStart();
  // Bans that ended while the server was stopped are gone before anyone joins.
  hold->LoadBans(*this);
  return lines;
}

void ServerSession::UseLogFiles(std::string ipLogPath, std::string banListPath) {
  StateLock hold(*this);
  hold->SetFilePaths(std::move(ipLogPath), std::move(banListPath));
}

std::string ServerSession::EngineReason() {
  // A failed step left the engine's reason behind; the text may be stale
  // when the engine keeps none for this step, which is why a view shows it
  // as the engine's word and not as ours.
  ServerEngine* engine = StartEngine();
  return engine != nullptr ? FetchEngineError(*engine) : std::string();
}

bool ServerSession::SelectNetService() {
  ServerEngine* engine = StartEngine();
  return engine != nullptr && engine::SelectNetService(*engine);
}

bool ServerSession::Host(const config::GameOptions& record, const std::string& sessionName, int32_t gameType,
                         const std::vector<std::string>& levels) {
  ServerEngine* engine = StartEngine();
  if (engine == nullptr) return false;
  {
    StateLock hold(*this);
    m_configured.serverName = sessionName;
    m_configured.gameType = gameType;
    m_configured.playerLimit = record.MaxTotalPlayers();
    m_configured.levels = levels;
  }
  engine->PutGameOptions(record.data(), static_cast<uint32_t>(config::GameOptions::Size()));

  HostSessionInfo info;
  std::memset(&info, 0, sizeof info);
  info.port = record.Port();
  info.reserved = 0;
  info.playerLimit = record.MaxTotalPlayers();
  const size_t n = std::min(sessionName.size(), sizeof info.sessionName - 1);
  std::memcpy(info.sessionName, sessionName.data(), n);
  return engine->HostSession(&info) != 0;
}

bool ServerSession::LoadGameCode() {
  ServerEngine* engine = StartEngine();
  return engine != nullptr && engine->LoadGameCode() != 0;
}

bool ServerSession::StartUpdateThread() {
  const std::shared_ptr<UpdateShared> block = m_lock.Block();
  if (!block) return false;
  block->StopEvent().Reset();
  if (m_deps.startUpdateThread) return m_deps.startUpdateThread(m_updateThread, block, *this);
  // The thread gets the block and, through its gate, this session; nothing
  // else (it may outlive the session once stranded).
  return m_updateThread.StartPasses(block, *this);
}

bool ServerSession::PostLoadLevel(std::string& reason) {
  const LoadLevelMessage load = MakeLoadLevelMessage();
  int32_t delivered = 1;  // not delivered unless the engine takes it
  // An engine already stuck in its first frame never lets the message
  // through: that is a failed level load, not a frozen view.
  BoundedStateLock hold(*this, m_deps.engineCallWait);
  if (hold.Held() && hold.Engine() != nullptr) {
    delivered = hold.Engine()->PostShellMessage(load.data(), static_cast<uint32_t>(load.size()));
    // Asked while the lock is still held: a stuck engine is not asked.
    if (delivered != 0) reason = FetchEngineError(*hold.Engine());
  }
  return delivered == 0;
}

ServerSession::StopOutcome ServerSession::Stop() {
  StopOutcome outcome;
  outcome.threadRan = m_updateThread.IsRunning();
  if (outcome.threadRan) {
    using Result = UpdateThread::StopResult;
    const Result result = m_updateThread.Stop(m_deps.stopTimeout);
    if (result == Result::kStranded || result == Result::kForfeit) {
      // The thread may still be inside the engine: it is pinned.
      m_pinned.store(true);
      if (m_deps.onEnginePinned) m_deps.onEnginePinned();
    }
    if (result == Result::kStranded) {
      // It may hold the lock for good, but no longer reaches the state: the
      // state is taken without that lock from here on.
      m_lock.Replace(nullptr);
    } else if (result == Result::kForfeit) {
      m_forfeit = true;
    }
  }
  // A forfeit session takes its lock no more: m_engine stays for the code
  // it was stranded in (DropClient), and the state stays that code's (a
  // forfeit engine is pinned, so there is nothing to let go either).
  if (!m_forfeit) {
    // No update thread reaches the state now. The engine is let go under
    // the lock, with m_engine cleared in the same hold, so an operator's
    // action posted from another thread meanwhile either finishes before
    // the release or finds no engine. What the engine said last (a failure
    // text, a client's leaving, a line while it was let go) goes to the
    // view before the stop does.
    {
      StateLock hold(*this);
      if (m_held && !m_pinned.load()) {
        hold.Engine()->AttachHandler(nullptr);
        if (m_deps.engineProvider != nullptr) m_deps.engineProvider->Release();
      }
      m_engine = nullptr;
      outcome.lines = hold->TakePendingLines();
      hold->ClearForStop();
    }
    m_lock.Replace(nullptr);
  }
  m_held = false;
  return outcome;
}

}  // namespace engine
