// BITMAPTOREGION when its resources run short: a region-data buffer that cannot be had or
// grown, and files that do not load. Both read the platform layer's own books (its memory
// limit and its table of device contexts), so they run on Linux only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/framework.h"
#include "platform/gdi/device_context.h"
#include "platform/test_seams.h"
#include "tests/framework/button/bmp_pictures.h"
#include "tests/support/image_fixtures.h"
#include "tests/support/region_rects.h"

namespace {

constexpr std::uint32_t M = 0xFF00FF;  // magenta, the image button's transparent colour
constexpr std::uint32_t O = 0x204060;  // an opaque colour
constexpr COLORREF kMagenta = 0x00FF00FF;

std::vector<RECT> rectsOf(HRGN region) { return fixtures::regionRects(region); }

int liveDeviceContexts() {
  int n = 0;
  platform::gdi::forEachDeviceContext([&](HDC, platform::gdi::DeviceContext&) { ++n; });
  return n;
}

}  // namespace

// The rectangle buffer starts with room for ALLOC_UNIT rectangles (32 + 16 * 100 = 1632
// bytes) and grows by as many. When it cannot be had or grown the shape is not built at
// all: 0, never a region with runs missing, and nothing left behind.
TEST(BitmapToRegion, ABufferThatCannotBeHadGivesZeroNotAPartialShape) {
  struct ResetLimit {
    ~ResetLimit() { platform::seams::setGlobalMemoryLimit(0); }
  } reset;
  auto picture = [](int runs) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(2 * runs), M);
    for (int i = 0; i < runs; ++i) pixels[static_cast<std::size_t>(2 * i)] = O;
    return pictures::writeTrueColour("limit" + std::to_string(runs) + ".bmp", 24, 2 * runs, 1, pixels);
  };
  const std::string hundred = picture(100), hundredAndOne = picture(101);
  int before = liveDeviceContexts();
  struct Case {
    std::size_t limit;
    const std::string& file;
    int rects;  // -1: no region
  };
  const Case cases[] = {
      {1632, hundred, 100},       // fits the first buffer
      {1632, hundredAndOne, -1},  // the 101st rectangle needs a larger one
      {1631, hundred, -1},        // not even the first buffer
      {3232, hundredAndOne, 101},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limit << ", " << c.file);
    platform::seams::setGlobalMemoryLimit(c.limit);
    HRGN r = BITMAPTOREGION(c.file, kMagenta, 1);
    platform::seams::setGlobalMemoryLimit(0);
    if (c.rects < 0) {
      EXPECT_EQ(r, 0u);
    } else {
      ASSERT_NE(r, 0u);
      EXPECT_EQ(rectsOf(r).size(), static_cast<std::size_t>(c.rects));
      DeleteObject(r);
    }
    EXPECT_EQ(liveDeviceContexts(), before);
  }
}

TEST(BitmapToRegion, FilesThatDoNotLoadGiveZeroAndLeaveNoContextBehind) {
  int before = liveDeviceContexts();
  EXPECT_EQ(BITMAPTOREGION("/nonexistent/shape.bmp", kMagenta, 1), 0u);
  std::string notABitmap = fixtures::writeFile("text.bmp", {'n', 'o', 't', ' ', 'a', ' ', 'B', 'M', 'P'});
  EXPECT_EQ(BITMAPTOREGION(notABitmap, kMagenta, 1), 0u);
  std::string file = pictures::writeTrueColour("fine.bmp", 24, 2, 2, {O, M, M, O});
  HRGN r = BITMAPTOREGION(file, kMagenta, 1);
  EXPECT_NE(r, 0u);
  DeleteObject(r);
  EXPECT_EQ(liveDeviceContexts(), before);
}
