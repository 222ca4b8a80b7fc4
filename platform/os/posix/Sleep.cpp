#include "platform/os/Sleep.h"

#include <errno.h>
#include <time.h>

namespace platform {

void SleepMs(uint32_t ms) {
  timespec left{static_cast<time_t>(ms / 1000u), static_cast<long>(ms % 1000u) * 1000000L};
  // A signal cuts nanosleep short; carry on with what is left of the pause.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
