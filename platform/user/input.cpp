// Pointer capture, the pointer's screen position, the foreground window and the clock.
#include "platform/sdl/backend.h"
#include "platform/user/input_state.h"
#include "platform/user/message_queue.h"
#include "platform/user/window_tree.h"

namespace platform::user {
namespace {
HWND gCapture = 0;

// Climbs the parent links from `window`, which counts as within itself; an unknown handle gives
// false.
bool within(HWND ancestor, HWND window) {
  for (Window* w = findWindow(window); w; w = findWindow(w->parent)) {
    if (w->handle == ancestor) return true;
    if (w->parent == 0) break;
  }
  return false;
}
}  // namespace

bool gPointerOverridden = false;
POINT gPointer{0, 0};
HWND gForeground = 0;

void dropCaptureWithin(HWND window) {
  // The direct comparison still matches when findWindow no longer knows the handle.
  if (gCapture && (gCapture == window || within(window, gCapture))) {
    gCapture = 0;
    sdl::capturePointer(false);
  }
}

// `screen` may be null when only the answer is wanted.
bool pointerOverride(POINT* screen) {
  if (gPointerOverridden && screen) *screen = gPointer;
  return gPointerOverridden;
}

HWND foregroundOverride() { return gForeground; }

}  // namespace platform::user

using namespace platform::user;

// One capture for the program. The window losing it hears WM_CAPTURECHANGED.
HWND SetCapture(HWND window) {
  HWND previous = gCapture;
  // An unknown handle, 0 included, leaves the present capture as it is.
  if (!findWindow(window)) return previous;
  gCapture = window;
  platform::sdl::capturePointer(true);
  // Sent after gCapture has changed, so the old window's procedure already sees the new holder;
  // capturing again for the same window sends nothing.
  if (previous && previous != window) SendMessageA(previous, WM_CAPTURECHANGED, 0, static_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture() {
  HWND previous = gCapture;
  // Cleared before the message goes out, so a capture taken by the receiving procedure is not
  // overwritten here.
  gCapture = 0;
  platform::sdl::capturePointer(false);
  if (previous) SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  return TRUE;
}

// A handle whose window is gone reads as no capture.
HWND GetCapture() { return findWindow(gCapture) ? gCapture : 0; }

BOOL GetCursorPos(POINT* point) {
  if (!point) return FALSE;
  if (pointerOverride(point)) return TRUE;
  int x = 0, y = 0;
  if (!platform::sdl::globalPointer(&x, &y)) return FALSE;
  *point = {x, y};
  return TRUE;
}

BOOL SetCursorPos(int x, int y) {
  if (gPointerOverridden) {
    gPointer = {x, y};
    return TRUE;
  }
  return platform::sdl::warpPointer(x, y) ? TRUE : FALSE;
}

HWND GetForegroundWindow() {
  if (gForeground) return gForeground;
  return windowForNative(platform::sdl::keyboardFocusWindow());
}

DWORD GetTickCount() { return platform::sdl::ticks(); }

// Follows the input messages taken from the queue, not the keyboard at this instant.
SHORT GetKeyState(int virtualKey) { return platform::user::keyState(virtualKey); }
