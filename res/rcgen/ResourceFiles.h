// Encoders for the resource compiler's input: the Windows icon (.ico) and
// bitmap (.bmp) file formats, and the resource script's dialog, string and
// file statements. Plain functions over res/'s data; they run on the build
// host, so the Win32 style values they write are spelled out here as numbers.
#pragma once

#include <string>
#include <string_view>

#include "platform/window/DialogTemplate.h"
#include "platform/window/Image.h"

namespace rcgen {

// One 32-bit image with its AND mask: transparent pixels have alpha 0 and
// mask bit 1, so both alpha-aware and mask-only readers see the same shape.
std::string EncodeIcoFile(const window::Icon& icon);

// A 24-bit bottom-up bitmap file.
std::string EncodeBmpFile(const window::Bitmap& bitmap);

// A string literal of the resource script: quotes doubled, backslashes and
// control characters escaped.
std::string RcQuote(std::string_view text);

// The dialog's window style and extended style, and one control's class
// name and style.
uint32_t DialogStyle(const window::DialogTemplate& dialog);
uint32_t DialogExStyle(const window::DialogTemplate& dialog);
struct ControlClass {
  const char* className;
  uint32_t style;  // without WS_CHILD/WS_VISIBLE, which the statement states itself
};
ControlClass ControlClassOf(const window::ControlTemplate& control);

// A DIALOGEX statement for `dialog`.
std::string DialogStatement(const window::DialogTemplate& dialog);

}  // namespace rcgen
