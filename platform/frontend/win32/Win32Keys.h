// Keys on their way into the front end: the model's names for Windows' key
// codes, and the few keys that belong to the focused real control rather
// than to the model or the dialog manager. Window thread only; the
// functions keep no state.
#pragma once

#include "platform/frontend/win32/Win32Native.h"

namespace window {

// The model's key for a virtual-key code, and the modifiers held now.
int ModelKeyOf(WPARAM vk);
int HeldModifiers();

// True when the focused real control takes this key itself: Enter and
// Escape on a combo box whose list is dropped close the list (Enter picks
// the item), and must neither reach the model nor end the dialog.
bool ControlKeepsKey(const MSG& msg);

// Arrow keys on a control that does not take them (a button) move the focus
// to the next or previous control an operator works with, passing over
// frames, labels and anything without a tab stop, which the dialog manager
// would land on. True when the key was taken so.
bool MoveFocusByArrow(HWND dialog, const MSG& msg);

}  // namespace window
