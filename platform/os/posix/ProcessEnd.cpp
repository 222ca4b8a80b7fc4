/*
 * Ends the process at once with _exit, skipping atexit handlers and stream flushing.
 */
#include "platform/os/ProcessEnd.h"

#include <unistd.h>

namespace platform {

void EndProcessNow(int status) { _exit(status); }

}  // namespace platform
