/*
 * Both encodings are Windows-1252 here, whatever the system's settings.
 */
#include "platform/os/Locale.h"

namespace platform {

TextEncoding LocaleEncoding() { return TextEncoding::kWindows1252; }

TextEncoding StandardOutputEncoding() { return TextEncoding::kWindows1252; }

}  // namespace platform
