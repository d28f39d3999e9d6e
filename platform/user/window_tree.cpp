/*
 * Keeps the window records in one handle table and computes frames, client sizes and screen
 * positions from them. The table is built on first use, which also tells GDI how to find the
 * surface a context draws on. Geometry is derived from a record's style and rect on each call, so
 * a change to either takes effect at once. Removing a window drops only its record; freeWindow
 * unlinks it from its parent and releases what it holds.
 */
#include "platform/user/window_tree.h"

#include <algorithm>

#include "platform/core/handle_table.h"
#include "platform/gdi/draw_surface.h"
#include "platform/user/child_surfaces.h"

namespace platform::user {
namespace {

// The window layer starts with its table, before the first window exists: that is when GDI
// learns where the contexts of windows draw.
struct WindowLayer {
  HandleTable<Window> windows{HandleTag::Window};
  WindowLayer() { gdi::setWindowSurfaceFinder(childSurfaceForContext); }
};

HandleTable<Window>& table() {
  static WindowLayer layer;
  return layer.windows;
}

}  // namespace

Window* findWindow(HWND window) { return table().find(window); }

HWND addWindow(Window window) {
  HWND h = table().add(std::move(window));
  // The handle exists only after the add, so it is written into the stored record; topLevelOf
  // returns it from there.
  if (Window* w = table().find(h)) w->handle = h;
  return h;
}

void removeWindow(HWND window) { table().remove(window); }

HWND findWindowWhere(const std::function<bool(const Window&)>& pred) {
  return table().findIf([&](std::uint32_t, Window& w) { return pred(w); });
}

HWND windowForNative(sdl::NativeWindow native) {
  // Child windows have native 0, so a search for 0 would match one of them.
  if (native == 0) return 0;
  return findWindowWhere([&](const Window& w) { return w.native == native; });
}

Frame frameFor(DWORD style) {
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; one alone gets the
  // thin frame.
  if ((style & WS_CAPTION) == WS_CAPTION) return {3, 19, 3, 3};
  if (style & (WS_BORDER | WS_DLGFRAME)) return {1, 1, 1, 1};
  return {0, 0, 0, 0};
}

RECT windowRect(int x, int y, int width, int height) {
  constexpr int kLimit = 1 << 20;
  x = std::clamp(x, -kLimit, kLimit);
  y = std::clamp(y, -kLimit, kLimit);
  // A negative size becomes 0, which keeps right >= left.
  width = std::clamp(width, 0, kLimit);
  height = std::clamp(height, 0, kLimit);
  return {x, y, x + width, y + height};
}

int clientWidth(const Window& w) {
  Frame f = frameFor(w.style);
  // A captioned window 200 wide has 200 - 3 - 3 = 194 for its client area.
  int width = (w.rect.right - w.rect.left) - f.left - f.right;
  return width > 0 ? width : 0;
}

int clientHeight(const Window& w) {
  Frame f = frameFor(w.style);
  int height = (w.rect.bottom - w.rect.top) - f.top - f.bottom;
  return height > 0 ? height : 0;
}

POINT clientOriginOnScreen(HWND window) {
  POINT p{0, 0};
  // Walk up the tree; depth is bounded by the number of windows, and parents always exist.
  for (Window* w = findWindow(window); w; w = findWindow(w->parent)) {
    Frame f = frameFor(w->style);
    // A frameless child at (10,20) in a captioned window at (100,50) gives (10+100+3, 20+50+19) =
    // (113,89).
    p.x += w->rect.left + f.left;
    p.y += w->rect.top + f.top;
    if (w->parent == 0) break;
  }
  return p;
}

HWND topLevelOf(HWND window) {
  Window* w = findWindow(window);
  while (w && w->parent != 0) {
    Window* up = findWindow(w->parent);
    if (!up) break;
    w = up;
  }
  return w ? w->handle : 0;
}

bool isShowing(HWND window) {
  for (Window* w = findWindow(window); w; w = findWindow(w->parent)) {
    if (!w->visible) return false;
    if (w->parent == 0) return true;
  }
  // Reached for a dead handle or a parent chain that breaks before a top-level window; both count
  // as not showing.
  return false;
}

}  // namespace platform::user
