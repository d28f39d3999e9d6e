// frame_rate [PASSES]: the demo's frame rate in its own window on the display. Starts as the
// demo does after the answer No (the captioned 800 by 600 window, the textures and tree lists
// from the current folder), runs 20 passes of the main loop to settle, then PASSES passes
// (default 300) timed with the steady clock, and prints the passes per second with the GL
// pixel format and renderer the window got. Built for Linux and for Windows alike, so that
// the two builds can be timed on the same display (the Windows one under Wine).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/demo.h"
#include "app/headless_run.h"
#include "app/program.h"
#include "framework/framework.h"

int main(int argc, char** argv) {
  long passes = 300;
  if (argc == 2) {
    char* end = nullptr;
    passes = std::strtol(argv[1], &end, 10);
    if (*end != '\0' || passes < 1 || passes > 1000000) passes = 0;
  }
  if (argc > 2 || passes == 0) {
    std::fprintf(stderr, "usage: frame_rate [PASSES]   (1..1000000, default 300)\n");
    return 2;
  }

  demo::startWindowed();
  for (int i = 0; i < 20 && ACTIVE; ++i) demo::loopPass();
  const auto start = std::chrono::steady_clock::now();
  long done = 0;
  for (; done < passes && ACTIVE; ++done) demo::loopPass();
  glFinish();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  GLint depth = 0, stencil = 0, alpha = 0;
  glGetIntegerv(GL_DEPTH_BITS, &depth);
  glGetIntegerv(GL_STENCIL_BITS, &stencil);
  glGetIntegerv(GL_ALPHA_BITS, &alpha);
  const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const demo::FrameSize client = demo::clientSize();
  std::printf("frame_rate: %ld passes in %.3f s: %.1f frames per second\n", done, seconds,
              seconds > 0 ? done / seconds : 0.0);
  std::printf("frame_rate: client %dx%d, depth %d bits, stencil %d bits, alpha %d bits, %s\n",
              client.width, client.height, depth, stencil, alpha, renderer ? renderer : "no renderer");
  DELETEOGLWINDOW();
  return done == passes ? 0 : 1;
}
