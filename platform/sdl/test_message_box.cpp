#include "platform/sdl/test_message_box.h"

#include <SDL.h>

#include <utility>

#include "platform/sdl/backend.h"
#include "platform/user/message_box_style.h"

namespace platform::sdl::test {
namespace {

std::function<void(const ShownWindow&)>& pending() {
  static std::function<void(const ShownWindow&)> callback;
  return callback;
}

// SDL calls its event watchers as each event is queued, so this runs inside SDL_ShowWindow.
// The watcher stays installed: removing it while SDL walks its watchers is not safe.
int watchForShown(void*, SDL_Event* e) {
  if (e->type != SDL_WINDOWEVENT || e->window.event != SDL_WINDOWEVENT_SHOWN || !pending()) return 0;
  SDL_Window* window = SDL_GetWindowFromID(e->window.windowID);
  if (!window) return 0;
  ShownWindow shown;
  shown.id = e->window.windowID;
  shown.titleUtf8 = SDL_GetWindowTitle(window);
  SDL_GetWindowPosition(window, &shown.x, &shown.y);
  SDL_GetWindowSize(window, &shown.width, &shown.height);
  // Taken out first: the callback pushes events, which come back through this watcher.
  auto then = std::exchange(pending(), nullptr);
  then(shown);
  return 0;
}

}  // namespace

void whenNextWindowShown(std::function<void(const ShownWindow&)> then) {
  static bool watching = false;
  if (!watching && initVideo()) {
    SDL_AddEventWatch(watchForShown, nullptr);
    watching = true;
  }
  pending() = std::move(then);
}

bool windowSurfacePixel(std::uint32_t window, int x, int y, std::uint32_t* rgb) {
  SDL_Window* w = window ? SDL_GetWindowFromID(window) : nullptr;
  // A GL window draws without a window surface, and must not be given one.
  if (!w || (SDL_GetWindowFlags(w) & SDL_WINDOW_OPENGL) != 0) return false;
  SDL_Surface* s = SDL_GetWindowSurface(w);
  if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h || s->format->BytesPerPixel != 4) return false;
  SDL_LockSurface(s);
  Uint32 pixel = 0;
  SDL_memcpy(&pixel, static_cast<const Uint8*>(s->pixels) + static_cast<std::size_t>(y) * s->pitch + x * 4, 4);
  SDL_UnlockSurface(s);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(pixel, s->format, &r, &g, &b);
  *rgb = (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
  return true;
}

int openOwnMessageBox(LPCSTR text, LPCSTR caption, UINT type) {
  const platform::user::MessageBoxStyle style = platform::user::messageBoxStyle(type);
  return showOwnMessageBox(toUtf8(caption), toUtf8(text), style.buttons, style.escapeButtonId);
}

}  // namespace platform::sdl::test
