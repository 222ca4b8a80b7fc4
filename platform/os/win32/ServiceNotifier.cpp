#include "platform/os/ServiceNotifier.h"

namespace platform {

// No systemd on Windows; under wine the launcher speaks for the program.
std::unique_ptr<ServiceNotifier> OpenServiceNotifier() { return std::make_unique<NullServiceNotifier>(); }

}  // namespace platform
