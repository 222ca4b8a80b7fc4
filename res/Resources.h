// The program's built-in resources by number: dialog templates, icons and
// bitmaps (numbers in res/ControlIds.h).
//
// Every resource is built on first use and then kept for the life of the
// process; the returned pointers stay valid until exit and point to read-only
// data, so any thread may call these functions and read the results.
// An unknown number gives nullptr, and callers treat that as "resource
// missing" (the splash, for one, then shows nothing).
#pragma once

#include "platform/window/DialogTemplate.h"
#include "platform/window/Image.h"

namespace res {

const window::DialogTemplate* LoadDialogTemplate(int id);
const window::Icon* LoadIcon(int id);
const window::Bitmap* LoadBitmap(int id);

}  // namespace res
