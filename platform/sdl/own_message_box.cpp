// Our own message box, for where the desktop's cannot open (an X server without core
// fonts, a Wayland session without zenity): a plain SDL window drawn through its window
// surface, with the status bar's font, waiting in a loop of its own.
#include "platform/sdl/own_message_box.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "platform/sdl/key_map.h"
#include "platform/sdl/text_drawing.h"

namespace platform::sdl {
namespace own_box {

BoxLayout layoutFor(const std::string& textUtf8, const std::vector<BoxButton>& buttons) {
  const int lineHeight = textLineHeight(kTextPixels);
  if (lineHeight <= 0) return {};
  int screenWidth = 1024, screenHeight = 768;
  screenSize(&screenWidth, &screenHeight);
  BoxMetrics metrics;
  metrics.measure = [](const std::string& utf8) { return textWidth(utf8, kTextPixels); };
  metrics.lineHeight = lineHeight;
  // A line of about seventy characters, less on a small screen; no taller than the screen.
  metrics.maxTextWidth = std::clamp(screenWidth - 80, 100, 480);
  metrics.maxLines = std::max(1, (screenHeight - 120) / lineHeight);
  return layoutMessageBox(textUtf8, buttons, metrics);
}

}  // namespace own_box

namespace {

using namespace own_box;

void fill(SDL_Surface* s, const BoxRect& r, std::uint32_t rgb) {
  SDL_Rect rect{r.x, r.y, r.width, r.height};
  SDL_FillRect(s, &rect, SDL_MapRGB(s->format, static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8),
                                    static_cast<Uint8>(rgb)));
}

// A one-pixel line along the inside of the rectangle.
void outline(SDL_Surface* s, const BoxRect& r, std::uint32_t rgb) {
  fill(s, {r.x, r.y, r.width, 1}, rgb);
  fill(s, {r.x, r.y + r.height - 1, r.width, 1}, rgb);
  fill(s, {r.x, r.y, 1, r.height}, rgb);
  fill(s, {r.x + r.width - 1, r.y, 1, r.height}, rgb);
}

// Draws the whole box into `canvas` (ARGB8888: blue, green, red, alpha in memory, as the
// text drawing wants it). `pressed` is the button held down by the mouse, or -1.
void paint(SDL_Surface* canvas, const BoxLayout& layout, const std::vector<BoxButton>& buttons, int pressed) {
  fill(canvas, {0, 0, layout.width, layout.height}, kBackground);
  SDL_LockSurface(canvas);
  const PixelTarget target{static_cast<std::uint8_t*>(canvas->pixels), canvas->w, canvas->h, canvas->pitch};
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    drawText(target, layout.lines[i], layout.textX, layout.textY + static_cast<int>(i) * layout.lineHeight,
             kTextPixels, kText, 0, 0, layout.width, layout.height);
  }
  SDL_UnlockSurface(canvas);
  for (std::size_t i = 0; i < layout.buttons.size() && i < buttons.size(); ++i) {
    const BoxRect& r = layout.buttons[i];
    fill(canvas, r, static_cast<int>(i) == pressed ? kButtonPressed : kButtonFace);
    outline(canvas, r, kButtonFrame);
    if (i == 0) outline(canvas, {r.x + 1, r.y + 1, r.width - 2, r.height - 2}, kDefaultRing);
    const int labelX = r.x + (r.width - textWidth(buttons[i].labelUtf8, kTextPixels)) / 2;
    const int labelY = r.y + (r.height - layout.lineHeight) / 2;
    SDL_LockSurface(canvas);
    drawText(target, buttons[i].labelUtf8, labelX, labelY, kTextPixels, kText, r.x + 2, r.y + 2,
             r.x + r.width - 2, r.y + r.height - 2);
    SDL_UnlockSurface(canvas);
  }
}

void present(SDL_Window* window, SDL_Surface* canvas) {
  SDL_Surface* screen = SDL_GetWindowSurface(window);
  if (!screen) return;
  SDL_BlitSurface(canvas, nullptr, screen, nullptr);
  SDL_UpdateWindowSurface(window);
}

Uint32 windowOf(const SDL_Event& e) {
  switch (e.type) {
    case SDL_WINDOWEVENT: return e.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return e.key.windowID;
    case SDL_TEXTEDITING: return e.edit.windowID;
    case SDL_TEXTINPUT: return e.text.windowID;
    case SDL_MOUSEMOTION: return e.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.windowID;
    case SDL_MOUSEWHEEL: return e.wheel.windowID;
    default: return 0;
  }
}

bool isInput(const SDL_Event& e) {
  return e.type >= SDL_KEYDOWN && e.type < SDL_CLIPBOARDUPDATE;  // keys, text, mouse, joysticks, touch
}

bool isCloseRequest(const SDL_Event& e) {
  return e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE;
}

class Box {
 public:
  Box(SDL_Window* window, SDL_Surface* canvas, BoxLayout layout, const std::vector<BoxButton>& buttons,
      int escapeButtonId)
      : window_(window), id_(SDL_GetWindowID(window)), canvas_(canvas), layout_(std::move(layout)),
        buttons_(buttons), escape_(escapeButtonId) {}

  // Waits for the answer. Input and close requests for the program's other windows are
  // dropped, as a modal box disables them (a disabled window's close button does nothing,
  // so the program must not close once the box is answered); their other events are kept
  // for requeue().
  int run() {
    redraw();
    // X11 window managers read the size limits when the window is mapped; SDL's Wayland
    // driver sends them only to a toplevel that exists, which SDL_ShowWindow makes.
    keepSize();
    SDL_ShowWindow(window_);
    keepSize();
    SDL_RaiseWindow(window_);
    int answer = -1;
    while (answer < 0) {
      SDL_Event e;
      if (!SDL_WaitEventTimeout(&e, 250)) continue;
      if (windowOf(e) == id_) {
        answer = handle(e);
      } else if (!isInput(e) && !isCloseRequest(e)) {
        kept_.push_back(e);
      }
    }
    return answer;
  }

  // Queues the kept events again, once the box is gone, for the program to handle.
  void requeue() {
    if (!kept_.empty()) SDL_PeepEvents(kept_.data(), static_cast<int>(kept_.size()), SDL_ADDEVENT, 0, 0);
    kept_.clear();
  }

 private:
  // A window whose least and largest sizes are its size is a dialog to a tiling desktop
  // (sway), which floats it instead of tiling it. SDL's Wayland driver tells those sizes only
  // for a resizable window, so the box is made resizable, and these limits keep its size.
  void keepSize() {
    SDL_SetWindowMinimumSize(window_, layout_.width, layout_.height);
    SDL_SetWindowMaximumSize(window_, layout_.width, layout_.height);
  }

  void redraw() {
    paint(canvas_, layout_, buttons_, pressed_);
    present(window_, canvas_);
  }

  // The answer the event gives, or -1.
  int handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) return answerForClose(escape_);
        if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
            e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          redraw();
        }
        return -1;
      case SDL_KEYDOWN: {
        const bool numLock = (e.key.keysym.mod & KMOD_NUM) != 0;
        const KeyCode key = translateKey(e.key.keysym.scancode, e.key.keysym.sym, numLock);
        return answerForKey(key.virtualKey, buttons_, escape_);
      }
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.button != SDL_BUTTON_LEFT) return -1;
        pressed_ = buttonAt(layout_, e.button.x, e.button.y);
        redraw();
        return -1;
      case SDL_MOUSEBUTTONUP: {
        if (e.button.button != SDL_BUTTON_LEFT) return -1;
        // A click answers when the button is let go over the button it went down on.
        const int over = buttonAt(layout_, e.button.x, e.button.y);
        if (pressed_ >= 0 && over == pressed_) return buttons_[static_cast<std::size_t>(over)].id;
        pressed_ = -1;
        redraw();
        return -1;
      }
      default:
        return -1;
    }
  }

  SDL_Window* window_;
  Uint32 id_;
  SDL_Surface* canvas_;
  BoxLayout layout_;
  const std::vector<BoxButton>& buttons_;
  int escape_;
  int pressed_ = -1;
  std::vector<SDL_Event> kept_;
};

// Where a window surface is drawn by a GL renderer of SDL's (Wayland), SDL makes that
// renderer's context current; the program's own context is current again once the box is
// gone, as the box found it.
class KeepCurrentGlContext {
 public:
  KeepCurrentGlContext() : window_(SDL_GL_GetCurrentWindow()), context_(SDL_GL_GetCurrentContext()) {}
  ~KeepCurrentGlContext() {
    if (SDL_GL_GetCurrentWindow() != window_ || SDL_GL_GetCurrentContext() != context_) {
      SDL_GL_MakeCurrent(window_, context_);
    }
  }
  KeepCurrentGlContext(const KeepCurrentGlContext&) = delete;
  KeepCurrentGlContext& operator=(const KeepCurrentGlContext&) = delete;

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

}  // namespace

int showOwnMessageBox(const std::string& captionUtf8, const std::string& textUtf8,
                      const std::vector<BoxButton>& buttons, int escapeButtonId) {
  if (buttons.empty() || !initVideo()) return -1;
  BoxLayout layout = layoutFor(textUtf8, buttons);
  if (layout.width <= 0) {
    // Without a font the box would be blank; the caller has written the text to standard
    // error, and this line says why no box follows it.
    std::fprintf(stderr, "No font for the message box: %s.\n", textUnavailableReason().c_str());
    return -1;
  }
  const KeepCurrentGlContext keep;
  SDL_Window* window = SDL_CreateWindow(captionUtf8.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        layout.width, layout.height,
                                        SDL_WINDOW_HIDDEN | SDL_WINDOW_ALWAYS_ON_TOP | SDL_WINDOW_RESIZABLE);
  if (!window) return -1;
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, layout.width, layout.height, 32, SDL_PIXELFORMAT_ARGB8888);
  int answer = -1;
  Box box(window, canvas, std::move(layout), buttons, escapeButtonId);
  if (canvas && SDL_GetWindowSurface(window)) answer = box.run();
  if (canvas) SDL_FreeSurface(canvas);
  SDL_DestroyWindow(window);
  box.requeue();
  return answer;
}

}  // namespace platform::sdl
