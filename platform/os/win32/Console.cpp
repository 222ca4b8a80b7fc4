/*
 * Detaches from the console and shows fatal errors in a message box, copying views into terminated
 * strings.
 */
#include "platform/os/Console.h"

#include <windows.h>

#include <string>

namespace platform {

void DetachConsole() { FreeConsole(); }

void ShowFatalError(std::string_view caption, std::string_view text) {
  const std::string captionText(caption);
  const std::string message(text);
  MessageBoxA(nullptr, message.c_str(), captionText.c_str(), MB_ICONERROR);
}

}  // namespace platform
