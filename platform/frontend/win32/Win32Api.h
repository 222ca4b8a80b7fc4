// <windows.h> and <commctrl.h> for the front end's sources. Include it after
// the window model's headers: Windows names its standard dialog answers with
// macros (IDOK, ...) that the model declares as constants, and it maps names
// such as SendMessage and GetWindowText to its A and W functions, which would
// rename the model's own members. The front end calls the A functions by
// their full names, so those mappings are taken back here.
#pragma once

#include <windows.h>
#include <commctrl.h>

#undef SendMessage
#undef PostMessage
#undef GetWindowText
#undef SetWindowText
#undef MessageBox
#undef LoadIcon
#undef LoadBitmap
#undef LoadString
#undef DispatchMessage
