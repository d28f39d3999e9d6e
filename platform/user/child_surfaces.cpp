#include "platform/user/child_surfaces.h"

#include <map>

#include "platform/gdi/draw_surface.h"
#include "platform/user/window_tree.h"

namespace platform::user {
namespace {

std::map<HWND, gdi::Bitmap>& surfaces() {
  static std::map<HWND, gdi::Bitmap> s;
  return s;
}

// Windows larger than this on either side get no surface (nothing real is that large, and
// it keeps a hostile MoveWindow from asking for gigabytes).
constexpr int kMaxSide = 16384;

}  // namespace

gdi::Bitmap* childSurfaceForContext(HWND window, POINT* origin) {
  gdi::Bitmap* surface = childSurface(window);
  if (surface && origin) {
    const Window* w = findWindow(window);
    const Frame f = frameFor(w->style);
    *origin = POINT{f.left, f.top};
  }
  return surface;
}

gdi::Bitmap* childSurface(HWND window) {
  const Window* w = findWindow(window);
  if (!w || w->parent == 0) return nullptr;
  const int width = w->rect.right - w->rect.left;
  const int height = w->rect.bottom - w->rect.top;
  if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
    surfaces().erase(window);
    return nullptr;
  }
  gdi::Bitmap& s = surfaces()[window];
  if (s.width != width || s.height != height || s.bitsPerPixel != 32) {
    s = gdi::Bitmap{};
    s.width = width;
    s.height = height;
    s.bitsPerPixel = 32;
    s.stride = width * 4;
    s.topDown = true;
    s.pixels.assign(static_cast<std::size_t>(s.stride) * height, 0);
  }
  return &s;
}

void releaseChildSurface(HWND window) { surfaces().erase(window); }

}  // namespace platform::user
