// Pointer capture and the stand-ins for the screen, shared inside the user layer.
#pragma once

#include "platform/win32.h"

namespace platform::user {

// Ends the capture without messages when `window` (or a window inside it) holds it; used
// while a window is destroyed.
void dropCaptureWithin(HWND window);

// Stand-ins for what only the screen knows, set by the test-support library
// (platform/test_seams.h) and never by the layer itself: while gPointerOverridden,
// gPointer is the pointer's screen position; a gForeground other than 0 is the foreground window.
extern bool gPointerOverridden;
extern POINT gPointer;
extern HWND gForeground;

// The stand-in pointer position: true, and the position, while one is set.
bool pointerOverride(POINT* screen);
HWND foregroundOverride();

}  // namespace platform::user
