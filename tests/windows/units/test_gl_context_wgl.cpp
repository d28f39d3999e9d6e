// The GL tests' context on Windows: a hidden window of its own class with a double-buffered
// RGBA pixel format and a WGL context, made once and kept for the whole test program.
#include "tests/support/test_gl_context.h"

#include <cstdio>

#include "framework/system_api.h"

namespace fixtures {
namespace {

constexpr char kClassName[] = "GlTestWindow";
HDC gDc = 0;
HGLRC gContext = 0;

bool createContext() {
  const HINSTANCE instance = GetModuleHandleA(nullptr);
  WNDCLASSA windowClass{};
  windowClass.style = CS_OWNDC;
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  RegisterClassA(&windowClass);
  // Never shown: GL draws into its back buffer, and the tests read back with glReadPixels
  // or capture with feedback, neither of which needs the window on the screen.
  const HWND window = CreateWindowExA(0, kClassName, "GL tests", WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                                      0, 0, 800, 600, 0, 0, instance, nullptr);
  if (window == 0) {
    std::fprintf(stderr, "no window for the GL tests (error %lu)\n", GetLastError());
    return false;
  }
  gDc = GetDC(window);
  PIXELFORMATDESCRIPTOR request{};
  request.nSize = sizeof request;
  request.nVersion = 1;
  request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  request.iPixelType = PFD_TYPE_RGBA;
  request.cColorBits = 32;
  request.cAlphaBits = 8;
  request.cDepthBits = 24;
  request.cStencilBits = 8;
  const int format = ChoosePixelFormat(gDc, &request);
  if (format == 0 || !SetPixelFormat(gDc, format, &request)) {
    std::fprintf(stderr, "no GL pixel format for the GL tests (error %lu)\n", GetLastError());
    return false;
  }
  gContext = wglCreateContext(gDc);
  if (gContext == 0) {
    std::fprintf(stderr, "no WGL context for the GL tests (error %lu)\n", GetLastError());
    return false;
  }
  return true;
}

}  // namespace

bool makeCurrentTestGlContext() {
  if (gContext == 0 && !createContext()) return false;
  return wglMakeCurrent(gDc, gContext) != FALSE;
}

}  // namespace fixtures
