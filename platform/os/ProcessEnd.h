// Ending the process at once, whatever its other threads are doing.
//
// For a process whose engine thread is stuck for good: nothing is waited
// for, no destructor, atexit handler or library unload runs (a stuck thread
// may hold any lock those would need), and stdio buffers are not flushed.
// Files written entry by entry and closed stay as they are. Any thread.
#pragma once

namespace platform {

// POSIX: _exit. Windows: TerminateProcess on the process itself, since
// ExitProcess would first call every loaded DLL under the loader lock.
[[noreturn]] void EndProcessNow(int status);

}  // namespace platform
