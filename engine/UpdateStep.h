// One pass of the game update: let the engine run a frame and, when the
// game session has failed, hand the engine's error text to the server
// session (engine/ServerSession.h) once.
//
// Called on the update thread. The pass holds the block's lock (the
// session's m_lock) for its whole length and reaches the session only
// through the block's owner gate: a frame that comes back after the thread
// was stranded touches nothing of the session. After a failure the state's
// failed flag (admin::ServerState::StepFailed) stays set and every later
// pass does nothing, so the engine is never asked again until a new start.
#pragma once

#include <cstddef>
#include <string>

#include "engine/UpdateShared.h"

class ServerEngine;

namespace engine {

// Room for the engine's error text; the engine is told one byte less.
inline constexpr std::size_t kEngineErrorBufferSize = 256;

// The engine's last error: a 256-byte buffer offered as 255 bytes, read up
// to its NUL (one is forced at the end in case the engine wrote none).
std::string FetchEngineError(ServerEngine& engine);

// What a pass reads and writes in the session. Called on the update thread
// with the lock held, inside the owner gate.
class UpdateStepHost {
 public:
  virtual ServerEngine* StepEngine() = 0;                       // the session's m_engine
  virtual bool StepFailed() = 0;                                // ServerState::StepFailed
  virtual void RecordStepFailure(std::string engineError) = 0;  // queue the text, set the failed flag

 protected:
  ~UpdateStepHost() = default;
};

// One pass. Does nothing when the gate is closed, the session holds no
// engine, the update has already failed, or the starter has not recorded
// the thread yet. Otherwise runs one frame (outside the gate: the engine
// may block there); when the engine reports the session failed, fetches its
// error text and records it through the host, unless the thread was
// stranded meanwhile.
void RunGuardedUpdateStep(UpdateShared& shared, UpdateStepHost& host);

}  // namespace engine
