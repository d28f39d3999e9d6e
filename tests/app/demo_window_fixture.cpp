/*
 * Drives the running demo from tests: it puts the demo's globals back to rest, queues input and
 * hands back what a pass drew. SetUp has to succeed first, since passes need the window and a
 * current GL context. The read-back callback fills one file-level frame during a pass, and runPass
 * returns it by value, so a later pass can't change a frame a test kept.
 */
#include "tests/app/demo_window_fixture.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/program.h"
#include "tests/support/app_data_folder.h"

namespace {

Frame gCaptured;
void captureBackBuffer() { gCaptured.size = demo::readBackBuffer(gCaptured.rgba); }

void dropQueuedMessages() {
  MSG m;
  while (PeekMessageA(&m, 0, 0, 0, PM_REMOVE)) {
  }
}

}  // namespace

ScreenPoint projectScenePoint(float x, float y, float z, float extraTurn) {
  const double pi = std::acos(-1.0);
  const double a = (30.0 + extraTurn) * pi / 180.0;
  const double ex = x;
  // The turn about x comes first, then the shift. With no extra turn the origin gives ey = -1 and
  // ez = -30, so ndcY is about -0.080 and the result is (400, 276).
  const double ey = y * std::cos(a) - z * std::sin(a) - 1.0;
  const double ez = y * std::sin(a) + z * std::cos(a) - 30.0;
  const double f = 1.0 / std::tan(22.5 * pi / 180.0);
  const double ndcX = f / (800.0 / 600.0) * ex / -ez;
  const double ndcY = f * ey / -ez;
  return {static_cast<int>(std::lround((ndcX + 1.0) * 400.0)),
          static_cast<int>(std::lround((ndcY + 1.0) * 300.0))};
}

void DemoWindowTest::SetUp() {
  static bool started = false;
  if (!started) {
    // The demo loads its textures from the working folder when it starts, as it does from
    // app/data; the test program's own folder is put back for the tests that come after.
    const auto data = fixtures::appDataFolder();
    const auto here = std::filesystem::current_path();
    ASSERT_EQ(chdir(data.c_str()), 0) << data;
    demo::startWindowed();
    ASSERT_EQ(chdir(here.c_str()), 0) << here;
    ASSERT_NE(HWINDOW, 0u);
    // Set last, so that the next test tries again after a failed start.
    started = true;
  }
  ASSERT_TRUE(wglMakeCurrent(DCWINDOW, RCWINDOW));
  dropQueuedMessages();
  for (std::int32_t& k : SETKEY) k = 0;
  for (std::int32_t& t : TIMER) t = 0;
  LEFTMOUSEDOWN = RIGHTMOUSEDOWN = false;
  XROT = YROT = DEPTH = 0.0f;
  NUM1 = NUM2 = 0;
}

Frame DemoWindowTest::runPass() {
  demo::loopPass(captureBackBuffer);
  return gCaptured;
}

Frame DemoWindowTest::runUntilQueueEmpty() {
  Frame last = runPass();
  MSG m;
  // Peeking leaves the message for the pass to handle; the cap ends the loop if messages keep
  // coming.
  for (int guard = 0; guard < 1000 && PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE); ++guard) last = runPass();
  return last;
}

Frame DemoWindowTest::dragThroughQueue(demo::Button button, POINT from, POINT to) {
  demo::InputScript drag;
  drag.drag(button, from, to, 0, 2);
  // The whole drag is queued before the first pass runs.
  for (int pass = 0; pass <= drag.lastPass(); ++pass) drag.postDue(pass);
  return runUntilQueueEmpty();
}

PixelBox differingPixels(const Frame& a, const Frame& b) {
  PixelBox box;
  // Frames of different sizes give a huge box, which does not read as empty.
  if (a.size.width != b.size.width || a.size.height != b.size.height) return {0, 0, 1 << 30, 1 << 30};
  for (int y = 0; y < a.size.height; ++y)
    for (int x = 0; x < a.size.width; ++x) {
      const std::uint8_t* p = a.at(x, y);
      const std::uint8_t* q = b.at(x, y);
      // Alpha is left out here, although Frame's equality compares it.
      if (p[0] != q[0] || p[1] != q[1] || p[2] != q[2]) {
        box.minX = std::min(box.minX, x);
        box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y);
        box.maxY = std::max(box.maxY, y);
      }
    }
  return box;
}
