// Drawing pixel surfaces over whatever GL is drawing into, without disturbing the
// application's GL state: the last step of a buffer swap puts the child windows (status bar,
// image buttons) over the GL picture this way.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/wgl/gl_version.h"
#include "platform/win32.h"

namespace platform::wgl {

// One surface to draw: 32-bit pixels (blue, green, red, unused; rows top-down, `stride`
// bytes apart), put with its top-left corner at (x, y) of the drawable (y downwards).
// Only the rectangles in `shape` are drawn, in the surface's own coordinates; pieces
// outside the surface are cut off.
struct Layer {
  const std::uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int x = 0;
  int y = 0;
  std::vector<RECT> shape;
};

// Draws the layers in order (later ones on top) into the current context's back buffer,
// which belongs to a drawable of drawableWidth by drawableHeight pixels. `version` is the
// current context's (see gl_version.h): the bindings only newer versions know are saved and
// restored only where the context has them. Every piece of GL state it touches is put back
// as it was; the colour buffer's alpha is left alone. Does nothing while the context records
// a display list, is not in GL_RENDER mode, or has no room left on its attribute stacks.
void drawLayers(std::span<const Layer> layers, GlVersion version, int drawableWidth, int drawableHeight);

// Sets the alpha of the whole back buffer to 1, leaving its colours and all GL state as they
// were: where the desktop blends a window with what lies under it by the window's alpha
// (Wayland), the application's picture, drawn with alpha of any value, must show opaque as
// it does elsewhere. Refuses to run where drawLayers does.
void makeBackBufferOpaque(GlVersion version);

}  // namespace platform::wgl
