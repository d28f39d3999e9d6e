// Starting SDL's video: on a real display (X11, Wayland, the console's KMS/DRM), and on a
// headless driver only when SDL_VIDEODRIVER names it. Left to itself SDL falls back to its
// offscreen driver when no display answers, and a program would then draw frames that
// nobody sees, for ever; here it stops instead, saying why.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sdl/backend.h"
#include "platform/sdl/x_server_probe.h"

namespace platform::sdl {
namespace {

constexpr const char* kNoDisplay =
    "No display found: neither DISPLAY nor WAYLAND_DISPLAY reached a server. "
    "tools/snapshot renders the demo to a PNG without one.\n";

// Drivers that draw where nobody can see.
bool isHeadlessDriver(const char* name) {
  return name && (SDL_strcasecmp(name, "offscreen") == 0 || SDL_strcasecmp(name, "dummy") == 0 ||
                  SDL_strcasecmp(name, "evdev") == 0);
}

// How long the X server may take to answer before it counts as not there.
constexpr int kXServerAnswerMs = 3000;

bool variableSet(const char* name) {
  const char* value = SDL_getenv(name);
  return value && *value;
}

// SDL's display drivers in its own order of preference, as a list for SDL_VIDEODRIVER:
// X11 and Wayland only when their variable names a server (so that the Wayland client
// library does not guess one and complain), X11 only when that server answers in time
// (Xlib would wait for ever on one that does not), never a headless driver. The X server's
// probe is left in `probe`, its connection open until SDL has connected too.
std::string displayDrivers(std::optional<XServerProbe>& probe) {
  std::string list;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
    const char* name = SDL_GetVideoDriver(i);
    if (!name || isHeadlessDriver(name)) continue;
    if (SDL_strcasecmp(name, "x11") == 0) {
      if (!variableSet("DISPLAY")) continue;
      if (!probe) probe.emplace(SDL_getenv("DISPLAY"), kXServerAnswerMs);
      if (!probe->answered()) continue;
    }
    if (SDL_strcasecmp(name, "wayland") == 0 && !variableSet("WAYLAND_DISPLAY")) continue;
    if (!list.empty()) list += ',';
    list += name;
  }
  return list;
}

// Our own message box draws through its window surface. On X11 that is a plain image; SDL's
// Wayland and KMS/DRM drivers have none of their own and give one only through a GL renderer
// of SDL's, which the hint in initVideo forbids. There the renderer is allowed, and the box
// puts the program's GL context back when it is done (showOwnMessageBox).
void allowWindowSurfacesThroughARenderer() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver && (SDL_strcasecmp(driver, "wayland") == 0 || SDL_strcasecmp(driver, "kmsdrm") == 0)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
  }
}

// Said once, at the very end: after the message the program stops with, which is what a
// user reads first.
void tellNoDisplayAtExit() { std::atexit([] { std::fputs(kNoDisplay, stderr); }); }

// SDL reads the video driver from a hint of this name since SDL 2.0.22, and from the environment
// variable of the same name in every version.
constexpr const char* kVideoDriver = "SDL_VIDEODRIVER";

// Tries the display drivers one at a time through the variable, which every SDL 2 reads (the
// hint and SDL_ResetHint, which would take it back, came in SDL 2.0.22 and 2.24), and unsets it
// again: it was unset or empty, else the driver would have been named.
bool startWithDrivers(const std::string& drivers) {
  bool started = false;
  for (std::size_t from = 0; !started && from < drivers.size();) {
    std::size_t end = drivers.find(',', from);
    if (end == std::string::npos) end = drivers.size();
    setenv(kVideoDriver, drivers.substr(from, end - from).c_str(), 1);
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    from = end + 1;
  }
  unsetenv(kVideoDriver);
  return started;
}

bool startOnDisplay() {
  std::optional<XServerProbe> probe;
  const std::string drivers = displayDrivers(probe);
  return !drivers.empty() && startWithDrivers(drivers);
}

// The driver asked for by name, headless ones included (the tests, the snapshot tool). X11
// named so gets the same time limit and held connection as when chosen here: users name it
// on Wayland desktops and over ssh, where a server that does not answer is as likely.
bool startNamedDriver(const char* named) {
  std::optional<XServerProbe> probe;
  if (SDL_strcasecmp(named, "x11") == 0 && variableSet("DISPLAY")) {
    probe.emplace(SDL_getenv("DISPLAY"), kXServerAnswerMs);
    if (!probe->answered()) {
      std::fprintf(stderr, "SDL video: no X server answered on DISPLAY=%s within %d s\n",
                   SDL_getenv("DISPLAY"), kXServerAnswerMs / 1000);
      return false;
    }
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "SDL video: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace

bool videoReady() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

bool headlessVideo() { return videoReady() && isHeadlessDriver(SDL_GetCurrentVideoDriver()); }

bool initVideo() {
  if (videoReady()) return true;
  // Tried once: later calls fail the same way without probing the displays again.
  static bool failed = false;
  if (failed) return false;
  // Ctrl+C in a terminal should end the program as usual, not become a native quit event.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A screen-covering window must stay up when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The first click on an inactive window is a click for the program, as on Windows.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  // Windows drawn through their window surface (our own message box) stay plain windows:
  // else SDL would draw that surface with a GL renderer of its own, which makes its
  // context current in place of the program's.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  const char* named = SDL_GetHint(kVideoDriver);
  if (named && *named) {
    failed = !startNamedDriver(named);
  } else if (!startOnDisplay()) {
    tellNoDisplayAtExit();
    failed = true;
  }
  if (failed) return false;
  allowWindowSurfacesThroughARenderer();
  // Keep the GL library loaded for the whole run, so that the driver is not unloaded and
  // loaded again each time the last GL window goes away.
  SDL_GL_LoadLibrary(nullptr);
  return true;
}

}  // namespace platform::sdl
