#include "tools/trees/gl_window.h"

#include <cstdio>
#include <cstdlib>

#include "app/program.h"
#include "framework/framework.h"
#include "tools/trees/held_stderr.h"

namespace trees {

bool openGlWindow(std::string& error) {
  // CREATEOGLWINDOW's steps with the demo's arguments, each one's result looked at.
  FULLSCREEN = false;
  WIDTH = demo::kWidth;
  HEIGHT = demo::kHeight;
  BITS = demo::kBits;
  OGLWINDOWSETTING(ARROW, "", GENERIC, "");
  HeldStderr held;
  const char* failed = nullptr;
  if (!WINDOWREGISTER()) {
    failed = "cannot register the window class";
  } else if ((HWINDOW = WINDOWCREATE(demo::kTitle)) == 0) {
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
