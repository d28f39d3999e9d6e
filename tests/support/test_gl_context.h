// The headless GL context the GL tests draw in: one hidden window with a current context,
// made once per test program. Each system has its own way to make it (SDL's offscreen driver
// on Linux, a hidden window's WGL context on Windows).
#pragma once

namespace fixtures {

// Makes the context current, creating it on the first call; false when GL is unavailable.
bool makeCurrentTestGlContext();

}  // namespace fixtures
