#include "platform/os/ProcessEnd.h"

#include <windows.h>

#include <cstdlib>

namespace platform {

void EndProcessNow(int status) {
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(status));
  // Not reached: the call ends the calling thread with the process.
  std::_Exit(status);
}

}  // namespace platform
