// The seams of platform/test_seams.h. They only set what the layer reads in place of the
// screen or of its limits; the layer's defaults need none of them.
#include "platform/test_seams.h"

#include <algorithm>

#include "platform/gdi/bmp_file_loader.h"
#include "platform/memory/global_memory.h"
#include "platform/user/input_state.h"
#include "platform/user/window_tree.h"

namespace platform::seams {

void setMessageBoxAnswer(MessageBoxAnswer answer) { platform::user::gMessageBoxAnswer = answer; }

void setPointerScreenPosition(int x, int y) {
  platform::user::gPointerOverridden = true;
  platform::user::gPointer = {x, y};
}

void clearPointerScreenPosition() { platform::user::gPointerOverridden = false; }

void setForegroundWindowOverride(HWND window) { platform::user::gForeground = window; }

std::uint32_t nativeWindowOf(HWND window) {
  const platform::user::Window* w = platform::user::findWindow(window);
  return w ? w->native : 0;
}

void setGlobalMemoryLimit(std::size_t bytes) {
  platform::memory::blockLimit = bytes ? bytes : platform::memory::kMaxBlock;
}

void setBmpPixelLimit(std::uint64_t bytes) {
  using platform::gdi::kMaxBmpPixelBytes;
  platform::gdi::bmpPixelLimit = bytes ? std::min(bytes, kMaxBmpPixelBytes) : kMaxBmpPixelBytes;
}

}  // namespace platform::seams
