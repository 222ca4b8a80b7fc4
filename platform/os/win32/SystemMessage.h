// The system's own text for a Win32 error code (GetLastError and the
// like), as FormatMessage gives it, without the line break and blanks it
// ends with; empty when the system has no text for the code. Any thread.
#pragma once

#include <windows.h>

#include <string>

namespace platform {

std::string SystemMessage(DWORD code);

}  // namespace platform
