/*
 * Builds SDL events from plain arguments and puts them on SDL's own queue, so a test can stand in
 * for keyboard, mouse and desktop. Each push function starts video first, fills a zeroed event and
 * ends in push(), whose result it returns. Only the event is queued: a close request destroys
 * nothing, and a moved event does not move the window.
 */
#include "platform/sdl/test_events.h"

#include <SDL.h>

#include "platform/sdl/backend.h"

namespace platform::sdl::test {
namespace {

// Shift, Control and Alt become SDL's left-hand keys; bits other than these five are ignored.
Uint16 sdlModifiers(unsigned m) {
  Uint16 mod = 0;
  if (m & ModShift) mod |= KMOD_LSHIFT;
  if (m & ModControl) mod |= KMOD_LCTRL;
  if (m & ModAlt) mod |= KMOD_LALT;
  if (m & ModCapsLock) mod |= KMOD_CAPS;
  if (m & ModNumLock) mod |= KMOD_NUM;
  return mod;
}

// SDL_PushEvent gives 1 when queued, 0 when an event filter drops it and a negative number on
// error, so both of the latter come back as false.
bool push(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  return SDL_PushEvent(&e) == 1;
}

bool pushWindowEvent(std::uint32_t window, Uint8 event, int data1 = 0, int data2 = 0) {
  if (!initVideo()) return false;
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = event;
  e.window.data1 = data1;
  e.window.data2 = data2;
  return push(e);
}

// Any number other than left or middle becomes the right button.
Uint8 sdlButton(int button) {
  switch (button) {
    case ButtonLeft: return SDL_BUTTON_LEFT;
    case ButtonMiddle: return SDL_BUTTON_MIDDLE;
    default: return SDL_BUTTON_RIGHT;
  }
}

}  // namespace

bool pushKey(std::uint32_t window, const char* key, bool down, unsigned modifiers, bool repeat) {
  if (!initVideo()) return false;
  SDL_Scancode sc = SDL_GetScancodeFromName(key);
  if (sc == SDL_SCANCODE_UNKNOWN) return false;
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = window;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.scancode = sc;
  // The key code follows from the scancode through SDL's current keyboard layout, so both fields
  // describe the same key.
  e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
  // Modifiers come from the argument alone: pushing Left Shift down does not add Shift to the keys
  // pushed after it.
  e.key.keysym.mod = sdlModifiers(modifiers);
  return push(e);
}

bool pushPointerMove(std::uint32_t window, int x, int y, unsigned buttonsHeld) {
  if (!initVideo()) return false;
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = window;
  e.motion.x = x;
  e.motion.y = y;
  // Button n is held when bit n - 1 is set; each bit is translated to SDL's mask separately.
  if (buttonsHeld & (1u << (ButtonLeft - 1))) e.motion.state |= SDL_BUTTON_LMASK;
  if (buttonsHeld & (1u << (ButtonMiddle - 1))) e.motion.state |= SDL_BUTTON_MMASK;
  if (buttonsHeld & (1u << (ButtonRight - 1))) e.motion.state |= SDL_BUTTON_RMASK;
  return push(e);
}

bool pushButton(std::uint32_t window, int button, bool down, int x, int y) {
  if (!initVideo()) return false;
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = window;
  e.button.button = sdlButton(button);
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  return push(e);
}

bool pushWheel(std::uint32_t window, int steps) {
  if (!initVideo()) return false;
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = window;
  e.wheel.y = steps;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  return push(e);
}

bool pushCloseRequest(std::uint32_t window) { return pushWindowEvent(window, SDL_WINDOWEVENT_CLOSE); }

bool pushMoved(std::uint32_t window, int x, int y) { return pushWindowEvent(window, SDL_WINDOWEVENT_MOVED, x, y); }

bool pushFocus(std::uint32_t window, bool gained) {
  return pushWindowEvent(window, gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
}

}  // namespace platform::sdl::test
