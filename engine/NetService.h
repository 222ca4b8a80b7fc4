// Choosing the network service the session is hosted on.
//
// Called on the session's owner thread during the start sequence, before the update
// thread runs, so no lock is needed; reports nothing itself (the caller turns
// a false result into its error message).
#pragma once

class ServerEngine;

namespace engine {

// Starts networking, lists the engine's services, takes the first one whose
// flags have bit 0 set and uses it. The list is always handed back once it
// was obtained, whatever the outcome. False when networking cannot start, no
// list comes back, no service is marked, the marked one has the handle 0, or
// the engine refuses it.
bool SelectNetService(ServerEngine& engine);

}  // namespace engine
