// Child windows over the GL picture: every visible child window's surface, cut to its
// window region and to its parent's client area, drawn bottom child first, each followed
// by its own children.
//
// Everything a swap works with (the layers with their lists of pieces, the regions) is kept
// from one swap to the next, so that a steady set of child windows composites without
// allocating.
#include "platform/wgl/child_compositor.h"

#include <pixman.h>

#include <deque>
#include <span>
#include <vector>

#include "platform/gdi/gdi_objects.h"
#include "platform/user/child_surfaces.h"
#include "platform/user/window_tree.h"
#include "platform/wgl/gl_version.h"
#include "platform/wgl/layer_drawing.h"

namespace platform::wgl {
namespace {

constexpr std::size_t kMaxDepth = 64;  // deeper children are not drawn

struct Scratch {
  std::vector<Layer> layers;  // the first `used` are this swap's
  std::size_t used = 0;
  // The shape of each child visited, in visiting order; a deque, so that a shape stays where
  // it is while deeper children add theirs, and each keeps its pixman storage for the next swap.
  std::deque<gdi::Region> shapes;
  std::size_t shapesUsed = 0;
  // Per depth of the tree: where the children at that depth may show. Made at full size
  // once, so that no element moves while the levels above are still using theirs.
  std::vector<gdi::Region> allowed = std::vector<gdi::Region>(kMaxDepth + 1);
};

Scratch& scratch() {
  static Scratch s;
  return s;
}

// Makes a live region the rectangle; a single rectangle needs no storage, so the region lets
// go of what it had.
void setToRect(pixman_region32_t* r, int x, int y, int width, int height) {
  pixman_box32_t box{x, y, x + (width > 0 ? width : 0), y + (height > 0 ? height : 0)};
  pixman_region32_reset(r, &box);
}

// The part of the drawable a child shows: its window region (or its whole rectangle)
// placed at (x, y) and cut to what its parent lets show. With a region that lies inside the
// window and a child inside its parent's client area, as usual, pixman only copies the
// region's rectangles into `out`'s storage.
void visibleShape(const user::Window& child, int x, int y, int width, int height, const pixman_region32_t& allowed,
                  pixman_region32_t* out) {
  gdi::Region* region = child.region ? gdi::find<gdi::Region>(child.region) : nullptr;
  if (region) {
    // A window region that cannot be read (out of memory) shows nothing.
    pixman_region32_t* source = region->pixman();
    if (!source) {
      pixman_region32_clear(out);
      return;
    }
    pixman_region32_t bounds;
    pixman_region32_init_rect(&bounds, x, y, static_cast<unsigned>(width > 0 ? width : 0),
                              static_cast<unsigned>(height > 0 ? height : 0));
    pixman_region32_copy(out, source);
    pixman_region32_translate(out, x, y);
    pixman_region32_intersect(out, out, &bounds);
    pixman_region32_fini(&bounds);
  } else {
    setToRect(out, x, y, width, height);
  }
  pixman_region32_intersect(out, out, const_cast<pixman_region32_t*>(&allowed));
}

Layer& nextLayer(Scratch& s) {
  if (s.used == s.layers.size()) s.layers.emplace_back();
  Layer& layer = s.layers[s.used++];
  layer.shape.clear();  // keeps its storage
  return layer;
}

gdi::Region& nextShape(Scratch& s) {
  if (s.shapesUsed == s.shapes.size()) s.shapes.emplace_back();
  return s.shapes[s.shapesUsed++];
}

// Adds the layers of the visible children of `parent`, whose client area lies at
// (clientX, clientY) of the drawable and may show only inside s.allowed[depth].
void collectLayers(Scratch& s, HWND parent, int clientX, int clientY, std::size_t depth) {
  const user::Window* p = user::findWindow(parent);
  if (!p || depth > kMaxDepth) return;
  // Nothing below runs a window procedure or makes a window, so the parent's record and its
  // list of children stay where they are while they are walked.
  for (HWND handle : p->children) {
    const user::Window* child = user::findWindow(handle);
    if (!child || !child->visible) continue;
    const gdi::Bitmap* surface = user::childSurface(handle);
    if (!surface) continue;
    const int x = clientX + child->rect.left, y = clientY + child->rect.top;

    gdi::Region& shape = nextShape(s);
    visibleShape(*child, x, y, surface->width, surface->height, *s.allowed[depth].pixman(), shape.pixman());
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(shape.pixman(), &count);
    if (count > 0) {
      Layer& layer = nextLayer(s);
      layer.pixels = surface->pixels.data();
      layer.width = surface->width;
      layer.height = surface->height;
      layer.stride = surface->stride;
      layer.x = x;
      layer.y = y;
      for (int i = 0; i < count; ++i)
        layer.shape.push_back(RECT{boxes[i].x1 - x, boxes[i].y1 - y, boxes[i].x2 - x, boxes[i].y2 - y});
    }

    // Its own children show only within its shape and its client area.
    if (child->children.empty() || depth == kMaxDepth) continue;
    const user::Frame f = user::frameFor(child->style);
    pixman_region32_t* inner = s.allowed[depth + 1].pixman();
    setToRect(inner, x + f.left, y + f.top, user::clientWidth(*child), user::clientHeight(*child));
    pixman_region32_intersect(inner, inner, shape.pixman());
    collectLayers(s, handle, x + f.left, y + f.top, depth + 1);
  }
}

}  // namespace

void compositeChildWindows(HWND topLevel) {
  const user::Window* top = user::findWindow(topLevel);
  if (!top || top->parent != 0 || top->children.empty()) return;
  // The native drawable is either the client area or the whole window rectangle; its
  // (0, 0) lies at nativeOrigin in client coordinates.
  const int clientX = -top->nativeOrigin.x, clientY = -top->nativeOrigin.y;
  const bool wholeWindow = top->nativeOrigin.x != 0 || top->nativeOrigin.y != 0;
  const int drawableWidth = wholeWindow ? top->rect.right - top->rect.left : user::clientWidth(*top);
  const int drawableHeight = wholeWindow ? top->rect.bottom - top->rect.top : user::clientHeight(*top);

  Scratch& s = scratch();
  s.used = 0;
  s.shapesUsed = 0;
  setToRect(s.allowed[0].pixman(), clientX, clientY, user::clientWidth(*top), user::clientHeight(*top));
  collectLayers(s, topLevel, clientX, clientY, 0);
  drawLayers(std::span<const Layer>(s.layers.data(), s.used), currentContextVersion(), drawableWidth,
             drawableHeight);
}

}  // namespace platform::wgl
