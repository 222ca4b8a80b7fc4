// Where the server session gets its engine from: the two entry points of the
// engine library behind an interface, so the session's start and stop logic
// runs in tests against a scripted engine with no shared library.
//
// Ownership: the provider owns whatever makes the engine available (the
// loaded library); the engine object it hands out belongs to that source
// until Release. The session calls it on its owner thread only.
#pragma once

class ServerEngine;

namespace engine {

class EngineProvider {
 public:
  virtual ~EngineProvider() = default;

  // Entry 1. True when the engine handed out an object: `*engine` is then
  // set. On failure `*engine` is left null, even when the source wrote a
  // pointer together with a failing result, so nothing half-made is ever
  // driven or released by the caller.
  virtual bool Obtain(ServerEngine** engine) = 0;

  // Entry 2; its result is not read. Call only after detaching the handler
  // and only for an engine that Obtain handed out.
  virtual void Release() = 0;
};

}  // namespace engine
