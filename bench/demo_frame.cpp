// The demo's real frame, headless at 800 by 600, against a bare loop of clear, one message
// and swap; checks that the frame allocates nothing on the heap and that the memory in use
// does not grow over 10,000 frames; and times the start-up up to the first frame.
//
// SDL's offscreen driver neither shows nor waits at a buffer swap, so every measured pass
// ends with glFinish, the wait for the finished picture that a swap to a real display
// implies. Prints its figures and ends with exit code 1 when a check fails. `--leak BYTES`
// plants a leak in every measured pass, to show that the memory check reports it.
#include <cstdio>
#include <cstdlib>

#include "app/demo.h"
#include "app/headless_run.h"
#include "app/program.h"
#include "bench/support/frame_measure.h"

namespace {

using bench::Clock;
using bench::secondsSince;

void demoPass() {
  demo::loopPass();
  glFinish();
}

void bareLoopPass() {
  glClear(GL_COLOR_BUFFER_BIT);
  SETGLMSG();
  SwapBuffers(DCWINDOW);
  glFinish();
}

void frameOnly() {
  OPENGL_DRAW();
  glFinish();
}

constexpr int kWarmUp = 200;
constexpr int kFrames = 10'000;
constexpr int kFrameOnly = 500;

}  // namespace

int main(int argc, char** argv) {
  if (!bench::readCommandLine(argc, argv)) return 2;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);

  // Start-up: window and GL state, then textures and the eleven tree lists, then the first
  // frame drawn and finished.
  const auto start = Clock::now();
  demo::openWindow();
  glFinish();
  const double windowSeconds = secondsSince(start);
  auto t = Clock::now();
  OPENGL_CREATELIST();
  glFinish();
  const double sceneSeconds = secondsSince(t);
  demoPass();
  const double toFirstFrame = secondsSince(start);

  for (int i = 0; i < kWarmUp; ++i) demoPass();

  const bench::Run demoRun = bench::measure(demoPass, kFrames);
  const bench::Run frameRun = bench::measure(frameOnly, kFrameOnly);
  const bench::Run bareRun = bench::measure(bareLoopPass, kFrames);

  // The texture loads alone, timed again after the runs (into fresh texture names).
  t = Clock::now();
  OPENGL_TEXTURE();
  glFinish();
  const double textureSeconds = secondsSince(t);

  const double demoFps = kFrames / demoRun.seconds;
  const double bareFps = kFrames / bareRun.seconds;
  const demo::FrameSize size = demo::clientSize();
  std::printf("demo loop pass (800x600 viewport, %dx%d client): %9.1f frames/s\n", size.width,
              size.height, demoFps);
  std::printf("bare loop pass (clear, one message, swap):      %9.1f frames/s\n", bareFps);
  std::printf("time of a demo pass / time of a bare pass:      %9.1f\n", bareFps / demoFps);
  std::printf("start-up to the first frame: %.3f s (window and GL state %.3f s, textures and the\n"
              "  eleven lists %.3f s, first frame %.3f s)\n",
              toFirstFrame, windowSeconds, sceneSeconds, toFirstFrame - windowSeconds - sceneSeconds);
  std::printf("texture loads again after the runs, alone: %.3f s\n", textureSeconds);
  std::printf("heap allocations: %ld in %d OPENGL_DRAW calls, %ld in %d demo passes, %ld in %d bare passes\n",
              frameRun.allocations, kFrameOnly, demoRun.allocations, kFrames, bareRun.allocations, kFrames);
  bench::printMemory(demoRun, "demo passes");

  DELETEOGLWINDOW();
  bool ok = bench::check(frameRun.allocations == 0 && demoRun.allocations == 0, "a loop pass allocates on the heap");
  ok = bench::checkMemory(demoRun) && ok;
  return ok ? 0 : 1;
}
