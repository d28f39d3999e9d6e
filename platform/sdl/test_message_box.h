// Our own message box for tests, on whatever video driver runs (SDL's offscreen one in the
// headless tests, where MessageBoxA would only write to standard error). The box is modal,
// so a test answers it from inside the box's wait: a callback runs when the box's window is
// shown and pushes real native events to it (platform/sdl/test_events.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/win32.h"

namespace platform::sdl::test {

struct ShownWindow {
  std::uint32_t id = 0;  // the native window
  std::string titleUtf8;
  int x = 0, y = 0, width = 0, height = 0;
};

// Calls `then` once, when the next native window is shown, from inside the call that shows
// it. A later call replaces a callback that has not run yet.
void whenNextWindowShown(std::function<void(const ShownWindow&)> then);

// The colour (0xRRGGBB) at (x, y) of what a window shows through its window surface; false
// outside it, or for a window drawn without one.
bool windowSurfacePixel(std::uint32_t window, int x, int y, std::uint32_t* rgb);

// Opens our own box for MessageBoxA's arguments and returns its answer, or -1 when it could
// not open.
int openOwnMessageBox(LPCSTR text, LPCSTR caption, UINT type);

}  // namespace platform::sdl::test
