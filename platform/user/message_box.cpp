// Modal message boxes, with the test seam that answers them.
#include <cstdio>
#include <string>

#include "platform/sdl/backend.h"
#include "platform/user/message_box_answer.h"
#include "platform/user/message_box_style.h"

namespace {
void writeToStandardError(const std::string& captionUtf8, const std::string& textUtf8) {
  std::fprintf(stderr, "%s: %s\n", captionUtf8.c_str(), textUtf8.c_str());
}
}  // namespace

platform::user::MessageBoxAnswer platform::user::gMessageBoxAnswer = nullptr;

// No owner window is needed: the box is modal to the whole program. The desktop's box is
// shown where it can open, else our own box; the caption and text then go to standard
// error too, so that a terminal keeps a record. Where nobody could see a box (no display,
// or a headless video driver) they go only there and the result is 0 at once: a headless
// run never waits for an answer. 0 is also the result when no box could be shown.
int MessageBoxA(HWND, LPCSTR text, LPCSTR caption, UINT type) {
  if (platform::user::gMessageBoxAnswer) return platform::user::gMessageBoxAnswer(text, caption, type);
  namespace sdl = platform::sdl;
  const std::string captionUtf8 = sdl::toUtf8(caption ? caption : "Error");
  const std::string textUtf8 = sdl::toUtf8(text ? text : "");
  if (!sdl::initVideo() || sdl::headlessVideo()) {
    writeToStandardError(captionUtf8, textUtf8);
    return 0;
  }
  const platform::user::MessageBoxStyle style = platform::user::messageBoxStyle(type);
  int chosen = sdl::showMessageBox(captionUtf8, textUtf8, style.icon, style.buttons, style.escapeButtonId);
  if (chosen >= 0) return chosen;
  writeToStandardError(captionUtf8, textUtf8);
  chosen = sdl::showOwnMessageBox(captionUtf8, textUtf8, style.buttons, style.escapeButtonId);
  return chosen < 0 ? 0 : chosen;
}
