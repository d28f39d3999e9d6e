#include "tools/trees/gl_window.h"

#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "framework/framework.h"
#include "tools/trees/held_stderr.h"

namespace trees {

bool openGlWindow(std::string& error) { return openGlWindow(demo::kTitle, demo::kWidth, demo::kHeight, error); }

bool openGlWindow(const char* title, int width, int height, std::string& error) {
  // CREATEOGLWINDOW's steps, each one's result looked at.
  FULLSCREEN = false;
  WIDTH = width;
  HEIGHT = height;
  BITS = demo::kBits;
  OGLWINDOWSETTING(ARROW, "", GENERIC, "");
  HeldStderr held;
  const char* failed = nullptr;
  // The classes stay registered for the rest of the process, as on the system: a window
  // opened again (a test's second workshop) registers nothing.
  static bool registered = false;
  if (!registered && !(registered = WINDOWREGISTER())) {
    failed = "cannot register the window class";
  } else if ((HWINDOW = WINDOWCREATE(title)) == 0) {
    failed = "cannot open a window";
  } else if (!WINDOWINIT(HWINDOW) || glGetString(GL_VERSION) == nullptr) {
    failed = "cannot make an OpenGL context for the window";
  }
  std::string said = held.release();
  if (failed) {
    // The driver the window layer was asked for is most often the cause.
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) said = "SDL_VIDEODRIVER=" + std::string(driver) + (said.empty() ? "\n" : "\n" + said);
    error = std::string(failed) + (said.empty() ? "" : " (" + oneLine(said) + ")");
    return false;
  }
  std::fputs(said.c_str(), stderr);  // not a failure: pass it on
  demo::setStartUpState();
  return true;
}

}  // namespace trees
