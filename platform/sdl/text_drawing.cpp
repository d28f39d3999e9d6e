/*
 * Measures and draws UTF-8 text with SDL_ttf, blending it into plain memory that the caller owns.
 * All calls get their font from fontOfSize(), which opens each size on first use and shares one
 * recorded failure between them. Measuring and drawing at the same size therefore use the same
 * font, which centred labels and wrapped lines rely on.
 */
#include "platform/sdl/text_drawing.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <map>

#include "platform/sdl/ui_font.h"

namespace platform::sdl {
namespace {

// Why there is no font; empty while there is one.
std::string& fontProblem() {
  static std::string problem;
  return problem;
}

// One opened font per size, kept for the whole run. The first failure stays: the text is
// then left out everywhere, and whoever needs it says why (textUnavailableReason).
TTF_Font* fontOfSize(int pixelSize) {
  static std::map<int, TTF_Font*> fonts;
  // The failure is tested before the cache, so one failed size also stops sizes already open. A
  // size outside 1 to 512 gives null without recording a failure, leaving other sizes usable.
  if (!fontProblem().empty() || pixelSize <= 0 || pixelSize > 512) return nullptr;
  auto it = fonts.find(pixelSize);
  if (it != fonts.end()) return it->second;
  const UiFont& ui = uiFont();
  if (ui.file.empty()) {
    fontProblem() = "fontconfig finds neither DejaVu Sans nor any sans-serif font";
    return nullptr;
  }
  if (!TTF_WasInit() && TTF_Init() != 0) {
    fontProblem() = std::string("SDL_ttf: ") + TTF_GetError();
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFontIndex(ui.file.c_str(), pixelSize, ui.faceIndex);
  if (!font) {
    fontProblem() = "SDL_ttf cannot open " + ui.file + ": " + TTF_GetError();
    return nullptr;
  }
  fonts.emplace(pixelSize, font);
  return font;
}

}  // namespace

std::string textUnavailableReason() {
  // Asks for a font first, because the reason is only filled in by an attempt to open one; the
  // result is then current even if no text was measured before.
  fontOfSize(12);
  return fontProblem();
}

// layoutFor() takes 0 as the sign that no box can be laid out.
int textLineHeight(int pixelSize) {
  TTF_Font* font = fontOfSize(pixelSize);
  return font ? TTF_FontHeight(font) : 0;
}

int textWidth(const std::string& utf8, int pixelSize) {
  TTF_Font* font = fontOfSize(pixelSize);
  int width = 0, height = 0;
  if (!font || utf8.empty() || TTF_SizeUTF8(font, utf8.c_str(), &width, &height) != 0) return 0;
  return width;
}

bool drawText(const PixelTarget& target, const std::string& utf8, int x, int y, int pixelSize,
              std::uint32_t rgb, int clipLeft, int clipTop, int clipRight, int clipBottom) {
  // A row needs four bytes per pixel, so a target 100 wide needs a stride of at least 400.
  if (!target.pixels || target.width <= 0 || target.height <= 0 || target.stride < target.width * 4) {
    return false;
  }
  TTF_Font* font = fontOfSize(pixelSize);
  if (!font) return false;
  if (utf8.empty()) return true;
  const SDL_Color colour{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
  SDL_Surface* rendered = TTF_RenderUTF8_Blended(font, utf8.c_str(), colour);
  if (!rendered) return false;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(rendered);
  if (!argb) return false;

  // The drawn area is where clip box, target and text overlap, which keeps both source and target
  // indexes in range. With x = -3 and clipLeft = 0, left is 0 and the first source column read is
  // 3. Without overlap the loops do not run, and the result is still true.
  const int left = std::max({clipLeft, 0, x});
  const int top = std::max({clipTop, 0, y});
  const int right = std::min({clipRight, target.width, x + argb->w});
  const int bottom = std::min({clipBottom, target.height, y + argb->h});
  SDL_LockSurface(argb);
  for (int ty = top; ty < bottom; ++ty) {
    const auto* src = static_cast<const std::uint8_t*>(argb->pixels) + static_cast<std::size_t>(ty - y) * argb->pitch;
    std::uint8_t* dst = target.pixels + static_cast<std::size_t>(ty) * target.stride;
    for (int tx = left; tx < right; ++tx) {
      // ARGB8888 is blue, green, red, alpha in memory on little-endian machines, like the
      // target; blend each channel by the glyph's coverage.
      const std::uint8_t* s = src + static_cast<std::size_t>(tx - x) * 4;
      std::uint8_t* d = dst + static_cast<std::size_t>(tx) * 4;
      const unsigned a = s[3];
      // Adding 127 rounds to nearest: 200 over 101 at coverage 128 gives 38554 / 255 = 151, where
      // plain division gives 150. The target's fourth byte stays as it was.
      for (int c = 0; c < 3; ++c) d[c] = static_cast<std::uint8_t>((s[c] * a + d[c] * (255 - a) + 127) / 255);
    }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return true;
}

}  // namespace platform::sdl
