// A window and GL context to build and draw trees in: the demo's own window (as after
// answering No to the full-screen question) with its GL start-up state, opened step by step so
// that a failure is the caller's to report. The framework's CREATEOGLWINDOW would show its message and end
// the program with exit code 0, which a script would take for success.
#pragma once

#include <string>

namespace trees {

// Opens the window, makes its GL context current and sets the demo's start-up state. False
// with a one-line reason when the window or the context cannot be made; what the window layer
// printed meanwhile is folded into that reason instead of reaching standard error.
bool openGlWindow(std::string& error);

// The same for a window of another title and client size (the workshop's).
bool openGlWindow(const char* title, int width, int height, std::string& error);

}  // namespace trees
