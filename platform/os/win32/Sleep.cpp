#include "platform/os/Sleep.h"

#include <windows.h>

namespace platform {

void SleepMs(uint32_t ms) {
  // INFINITE is all bits set; a pause that long is cut just short of it.
  ::Sleep(ms == INFINITE ? INFINITE - 1 : ms);
}

}  // namespace platform
