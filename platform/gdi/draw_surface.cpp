/*
 * Resolves a device context to the bitmap it draws on, with origin and clip, looked up afresh on
 * each call.
 */
#include "platform/gdi/draw_surface.h"

#include "platform/gdi/device_context.h"

namespace platform::gdi {
namespace {
WindowSurfaceFinder windowSurfaceFinder = nullptr;
}

void setWindowSurfaceFinder(WindowSurfaceFinder finder) { windowSurfaceFinder = finder; }

std::optional<DrawSurface> surfaceOf(HDC dc) {
  DeviceContext* d = findDeviceContext(dc);
  if (!d) return std::nullopt;
  DrawSurface s;
  if (d->clip) {
    s.clip = d->clip->pixman();
    // A null clip in the result means unclipped, so a region that yields null must fail here.
    if (!s.clip) return std::nullopt;
  }
  if (d->memory) {
    s.bitmap = find<Bitmap>(d->bitmap);
  } else if (d->window && windowSurfaceFinder) {
    POINT origin{0, 0};
    s.bitmap = windowSurfaceFinder(d->window, &origin);
    s.originX = origin.x;
    s.originY = origin.y;
  }
  if (!s.bitmap) return std::nullopt;
  return s;
}

}  // namespace platform::gdi
