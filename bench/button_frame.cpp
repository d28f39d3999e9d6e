// The image button example's frame, headless: the GL window with its status bar of three
// parts and two shaped image buttons over the turning cube. Every swap composites the three
// child windows over the GL picture; checks that 10,000 loop passes allocate nothing on the
// heap and that the memory in use does not grow.
//
// As in the demo-frame benchmark, every measured pass ends with glFinish. Prints its figures
// and ends with exit code 1 when a check fails; `--leak BYTES` plants a leak, as there.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bench/support/frame_measure.h"
#include "examples/button_demo/button_scene.h"
#include "examples/button_demo/button_window.h"
#include "framework/framework.h"
#include "platform/wgl/child_compositor.h"

namespace {

constexpr int kWarmUp = 200;
constexpr int kFrames = 10'000;

std::uint64_t gFrame = 0;

void buttonPass() {
  buttondemo::framePass(gFrame++);
  glFinish();
}

// The colour (0xRRGGBB) of the back buffer at a client point, y down.
std::uint32_t backBufferAt(int x, int y) {
  RECT client{};
  GetClientRect(HWINDOW, &client);
  unsigned char rgba[4] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(x, client.bottom - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  return static_cast<std::uint32_t>(rgba[0]) << 16 | static_cast<std::uint32_t>(rgba[1]) << 8 | rgba[2];
}

// The children the swap composites are really there: one frame drawn and composited as the
// swap does, then read back (the back buffer after a swap holds nothing defined).
bool childWindowsShow() {
  buttondemo::drawFrame(gFrame);
  platform::wgl::compositeChildWindows(HWINDOW);
  RECT client{};
  GetClientRect(HWINDOW, &client);
  const std::uint32_t statusFace = backBufferAt(300, client.bottom - 21);  // the bar's second row
  const std::uint32_t roundFace = backBufferAt(60, 72);                    // inside the round button
  std::printf("status bar pixel %06X, round button pixel %06X\n", statusFace, roundFace);
  return statusFace == 0xF0F0F0 && roundFace == 0x285AC8;
}

}  // namespace

int main(int argc, char** argv) {
  if (!bench::readCommandLine(argc, argv)) return 2;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::error_code ec;
  const std::filesystem::path faces =
      std::filesystem::temp_directory_path(ec) / ("bench_button_frame." + std::to_string(::getpid()));
  buttondemo::openWindow(faces);
  for (int i = 0; i < kWarmUp; ++i) buttonPass();
  const bool shown = childWindowsShow();

  const bench::Run run = bench::measure(buttonPass, kFrames);
  RECT client{};
  GetClientRect(HWINDOW, &client);
  std::printf("button example loop pass (%ldx%ld client, status bar and two buttons): %9.1f frames/s\n",
              static_cast<long>(client.right), static_cast<long>(client.bottom), kFrames / run.seconds);
  std::printf("heap allocations: %ld in %d passes\n", run.allocations, kFrames);
  bench::printMemory(run, "passes");

  DELETEOGLWINDOW();
  std::filesystem::remove_all(faces, ec);
  bool ok = bench::check(shown, "the status bar or the round button is missing from the frame");
  ok = bench::check(run.allocations == 0, "a loop pass allocates on the heap") && ok;
  ok = bench::checkMemory(run) && ok;
  return ok ? 0 : 1;
}
