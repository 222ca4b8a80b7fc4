// One pass of the game update: let the engine run a frame and, when the
// session has failed, fetch the engine's error text once.
//
// Called on the update thread with the window's lock held. After a failure
// the caller's failed flag stays set and every later pass does nothing, so
// the engine is never asked again until a new start.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

class ServerEngine;

namespace engine {

// Room for the engine's error text; the engine is told one byte less.
inline constexpr std::size_t kEngineErrorBufferSize = 256;

// The engine's last error: a 256-byte buffer offered as 255 bytes, read up
// to its NUL (one is forced at the end in case the engine wrote none).
std::string FetchEngineError(ServerEngine& engine);

// Does nothing (and returns nothing) when `engine` is null, the update has
// already failed, or the thread has not been recorded yet. Otherwise runs
// one frame; when the engine reports the session failed, returns its error
// text (empty when it gave none).
std::optional<std::string> RunUpdateStep(ServerEngine* engine, bool threadRecorded, bool failed);

// RunUpdateStep over the window's members: a failure's text is handed to
// `queueLine` as one pending console entry and `failed` is set.
void UpdateStep(ServerEngine* engine, bool threadRecorded, bool& failed,
                const std::function<void(std::string)>& queueLine);

}  // namespace engine
