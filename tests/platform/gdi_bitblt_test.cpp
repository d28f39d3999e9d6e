// BitBlt SRCCOPY between depths, with clipping, overlap, clip regions and bad arguments.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win32.h"

namespace {

// Checks BitBlt with SRCCOPY by painting known colours into a 32-bit DIB, copying them to a DIB of
// the format under test, and then either reading the target's bytes or copying back to 32 bits and
// comparing colours. A format entry describes the pixel layout, and Dib builds a section from it
// that stays selected in its own memory context until destruction. The later tests check which
// pixels may change: clipping to both bitmaps, the target's clip region, and overlapping copies
// inside one bitmap.
struct Format {
  const char* name;
  int bits;
  DWORD compression = BI_RGB;
  // Channel masks in red, green, blue order for BI_BITFIELDS. They take the same place after the
  // header as a colour table, so a format fills masks or colors, not both.
  std::vector<DWORD> masks = {};
  std::vector<RGBQUAD> colors = {};
};

// A DIB selected into its own memory context.
struct Dib {
  HBITMAP bitmap = 0;
  HDC dc = 0;
  std::uint8_t* bits = nullptr;
  int width = 0, height = 0, stride = 0;
  // Set when the height was passed as negative; height itself holds the positive row count, and
  // row() uses this flag to find a picture row in memory.
  bool topDown = false;

  Dib(const Format& f, int w, int h) : width(w), height(h < 0 ? -h : h), topDown(h < 0) {
    // 40 bytes of header, then 4 per mask or colour. The 4 spare bytes keep the block at least as
    // large as a BITMAPINFO, which includes one colour entry.
    std::vector<std::uint8_t> info(40 + 4 * (f.masks.size() + f.colors.size()) + 4);
    // The height keeps its sign here, since that is what selects top-down or bottom-up storage.
    // Masks are not counted in the used-colours field, only table entries.
    BITMAPINFOHEADER header{40, w, h, 1, static_cast<WORD>(f.bits), f.compression, 0, 0, 0,
                            static_cast<DWORD>(f.colors.size()), 0};
    std::memcpy(info.data(), &header, 40);
    if (!f.masks.empty()) std::memcpy(info.data() + 40, f.masks.data(), 4 * f.masks.size());
    if (!f.colors.empty()) std::memcpy(info.data() + 40, f.colors.data(), 4 * f.colors.size());
    void* pixels = nullptr;
    bitmap = CreateDIBSection(0, reinterpret_cast<BITMAPINFO*>(info.data()), DIB_RGB_COLORS, &pixels, 0, 0);
    bits = static_cast<std::uint8_t*>(pixels);
    // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
    // words, so 12 bytes.
    stride = (w * f.bits + 31) / 32 * 4;
    dc = CreateCompatibleDC(0);
    previous = SelectObject(dc, bitmap);
  }
  ~Dib() {
    // The old bitmap goes back first, because DeleteObject refuses a bitmap that a context still
    // holds.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  // Maps a picture row, counted from the top, to its place in memory. In a bottom-up DIB of height
  // 3, row 0 is the last one stored, at index 2.
  std::uint8_t* row(int y) { return bits + static_cast<std::size_t>(topDown ? y : height - 1 - y) * stride; }
  // 32-bit pixels as 0x00RRGGBB (the top byte is masked off).
  std::uint32_t get32(int x, int y) {
    std::uint32_t v;
    // Copying the bytes avoids reading a byte buffer through a pointer of another type; callers
    // must stay inside the bitmap, as nothing checks x or y.
    std::memcpy(&v, row(y) + 4 * x, 4);
    return v & 0xFFFFFF;
  }
  void set32(int x, int y, std::uint32_t c) { std::memcpy(row(y) + 4 * x, &c, 4); }

 private:
  HGDIOBJ previous = 0;
};

const Format kRgb32{"32-bit", 32};

RGBQUAD quad(std::uint32_t rgb) {
  // RGBQUAD stores blue, green, red: 0xFF8000 becomes {0x00, 0x80, 0xFF, 0}.
  return RGBQUAD{static_cast<BYTE>(rgb), static_cast<BYTE>(rgb >> 8), static_cast<BYTE>(rgb >> 16), 0};
}

// Colours with every channel 0 or 255 are exact in every depth; a colour table of them.
const std::vector<std::uint32_t> kCorners = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF,
                                             0xFFFF00, 0x00FFFF, 0xFF00FF, 0xFFFFFF};
// n must not exceed the 8 entries of kCorners. Entry i is kCorners[i], which makes the expected
// index of a colour known: red 1, green 2, blue 3.
std::vector<RGBQUAD> cornerTable(std::size_t n) {
  std::vector<RGBQUAD> t;
  for (std::size_t i = 0; i < n; ++i) t.push_back(quad(kCorners[i]));
  return t;
}

// The order matters: WritesEachDepthsOwnEncoding picks formats by position, 0 for 1-bit up to 7
// for red low. Insert a new format at the end or renumber its cases.
std::vector<Format> allFormats() {
  return {
      {"1-bit", 1, BI_RGB, {}, {quad(0x000000), quad(0xFFFFFF)}},
      {"4-bit", 4, BI_RGB, {}, cornerTable(8)},
      {"8-bit", 8, BI_RGB, {}, cornerTable(8)},
      {"16-bit 5:5:5", 16},
      {"16-bit 5:6:5", 16, BI_BITFIELDS, {0xF800, 0x07E0, 0x001F}},
      {"24-bit", 24},
      {"32-bit", 32},
      {"32-bit red low", 32, BI_BITFIELDS, {0x0000FF, 0x00FF00, 0xFF0000}},
  };
}

}  // namespace

// 32 bits -> any depth -> 32 bits gives back every colour the depth can hold.
TEST(BitBlt, EveryDepthRoundTripsThroughThirtyTwoBits) {
  for (const Format& f : allFormats()) {
    SCOPED_TRACE(f.name);
    std::vector<std::uint32_t> colours = kCorners;
    // One bit holds only black and white here, so the other corner colours could not survive the
    // trip; this pattern has two different rows instead.
    if (f.bits == 1) colours = {0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xFFFFFF};
    Dib source(kRgb32, 4, 2), middle(f, 4, 2), back(kRgb32, 4, 2);
    for (int i = 0; i < 8; ++i) source.set32(i % 4, i / 4, colours[i]);
    ASSERT_TRUE(BitBlt(middle.dc, 0, 0, 4, 2, source.dc, 0, 0, SRCCOPY));
    ASSERT_TRUE(BitBlt(back.dc, 0, 0, 4, 2, middle.dc, 0, 0, SRCCOPY));
    for (int i = 0; i < 8; ++i) EXPECT_EQ(back.get32(i % 4, i / 4), colours[i]) << "pixel " << i;
  }
}

// The bytes each depth holds for known colours.
TEST(BitBlt, WritesEachDepthsOwnEncoding) {
  Dib source(kRgb32, 3, 1);
  source.set32(0, 0, 0xFF0000);
  source.set32(1, 0, 0x00FF00);
  source.set32(2, 0, 0x0000FF);
  auto formats = allFormats();
  struct Expect {
    std::size_t format;
    std::vector<std::uint8_t> bytes;
  };
  // Each case gives a position in allFormats() and the bytes of red, green, blue. In 5:5:5, full
  // red is 31 << 10 = 0x7C00, stored as 0x00, 0x7C.
  const Expect cases[] = {
      {1, {0x12, 0x30}},                                      // 4-bit: indexes 1, 2, 3, high nibble first
      {2, {1, 2, 3}},                                         // 8-bit
      {3, {0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00}},              // 5:5:5 little-endian
      {4, {0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00}},              // 5:6:5
      {5, {0, 0, 255, 0, 255, 0, 255, 0, 0}},                 // blue, green, red
      {6, {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0}},        // blue, green, red, zero
      {7, {255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0}},        // red in the low byte
  };
  for (const Expect& c : cases) {
    SCOPED_TRACE(formats[c.format].name);
    Dib target(formats[c.format], 3, 1);
    ASSERT_TRUE(BitBlt(target.dc, 0, 0, 3, 1, source.dc, 0, 0, SRCCOPY));
    // Takes only as many bytes as the case lists, so row padding is not compared: a 24-bit row of
    // 3 pixels uses 9 of its 12 bytes.
    std::vector<std::uint8_t> got(target.row(0), target.row(0) + c.bytes.size());
    if (c.format == 1) got[1] &= 0xF0;  // the fourth nibble is padding
    EXPECT_EQ(got, c.bytes);
  }
  Dib mono(formats[0], 10, 1);
  Dib stripes(kRgb32, 10, 1);
  // White falls on x = 0, 3, 6 and 9. Ten pixels run past one byte, so the step into the second
  // byte is tested too.
  for (int x = 0; x < 10; ++x) stripes.set32(x, 0, x % 3 == 0 ? 0xFFFFFF : 0x000000);
  ASSERT_TRUE(BitBlt(mono.dc, 0, 0, 10, 1, stripes.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(mono.row(0)[0], 0x92);  // 1001 0010: most significant bit first
  // Pixels 8 and 9 are black and white, giving 01 in the top two bits; the other six bits lie
  // beyond the width and are masked out.
  EXPECT_EQ(mono.row(0)[1] & 0xC0, 0x40);
}

TEST(BitBlt, IndexedTargetsTakeTheNearestTableEntry) {
  // Red appears at indexes 1 and 4 to pin down ties: the lower index must win. By squared
  // distance, (200, 10, 10) is 3225 from red and 5384 from dark red, while (100, 100, 100) is
  // 20784 from dark red and 30000 from black.
  Format f{"8-bit", 8, BI_RGB, {}, {quad(0x000000), quad(0xFF0000), quad(0xFFFFFF), quad(0x800000), quad(0xFF0000)}};
  Dib target(f, 3, 1), source(kRgb32, 3, 1);
  source.set32(0, 0, 0xC80A0A);  // (200, 10, 10): nearest is pure red, the first of two
  source.set32(1, 0, 0x646464);  // (100, 100, 100): nearest is dark red
  source.set32(2, 0, 0xF0F0F0);
  ASSERT_TRUE(BitBlt(target.dc, 0, 0, 3, 1, source.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(target.row(0)[0], 1);
  EXPECT_EQ(target.row(0)[1], 3);
  EXPECT_EQ(target.row(0)[2], 2);
}

TEST(BitBlt, RowOrderFollowsThePictureNotTheMemory) {
  Dib topDown(kRgb32, 1, -3), bottomUp({"24-bit", 24}, 1, 3), back(kRgb32, 1, 3);
  // Row y is grey with every channel y + 1, so any byte of a pixel identifies its row.
  for (int y = 0; y < 3; ++y) topDown.set32(0, y, 0x010101u * static_cast<std::uint32_t>(y + 1));
  ASSERT_TRUE(BitBlt(bottomUp.dc, 0, 0, 1, 3, topDown.dc, 0, 0, SRCCOPY));
  EXPECT_EQ(bottomUp.bits[0], 3);  // memory starts with the bottom row
  ASSERT_TRUE(BitBlt(back.dc, 0, 0, 1, 3, bottomUp.dc, 0, 0, SRCCOPY));
  for (int y = 0; y < 3; ++y) EXPECT_EQ(back.get32(0, y), 0x010101u * static_cast<std::uint32_t>(y + 1));
}

TEST(BitBlt, ClipsToBothBitmaps) {
  Dib source(kRgb32, 4, 4), target(kRgb32, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Gives each source pixel its own nonzero value, such as 0x13 at (2, 1), so a copy shifted
      // by one pixel is noticed.
      source.set32(x, y, static_cast<std::uint32_t>(0x10 * y + x + 1));
      target.set32(x, y, 0xEEEEEE);
    }
  // The size far exceeds both bitmaps and the left edge is off the target, so source column 0 is
  // lost and columns 1 to 3 land on 0 to 2.
  ASSERT_TRUE(BitBlt(target.dc, -1, 2, 100, 100, source.dc, 0, 0, SRCCOPY));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      // Target (x, y) shows source (x + 1, y - 2) where that exists.
      bool copied = y >= 2 && x + 1 < 4;
      std::uint32_t want = copied ? static_cast<std::uint32_t>(0x10 * (y - 2) + (x + 1) + 1) : 0xEEEEEE;
      EXPECT_EQ(target.get32(x, y), want) << x << "," << y;
    }
  EXPECT_TRUE(BitBlt(target.dc, 0, 0, 4, 4, source.dc, 10, 10, SRCCOPY));  // nothing to copy
  EXPECT_TRUE(BitBlt(target.dc, 0, 0, 0, 4, source.dc, 0, 0, SRCCOPY));
  // INT32_MAX + 4 does not fit in 32 bits, so these coordinates test the clipping arithmetic; the
  // expected result is a successful copy of nothing.
  EXPECT_TRUE(BitBlt(target.dc, INT32_MAX, INT32_MIN, 4, 4, source.dc, INT32_MIN, 0, SRCCOPY));
}

// Copies within one bitmap behave as if the source were read first, in every direction
// and through both the same-layout and the converting paths.
TEST(BitBlt, OverlappingCopiesWithinOneBitmap) {
  for (const Format& f : {kRgb32, Format{"4-bit", 4, BI_RGB, {}, cornerTable(8)}}) {
    SCOPED_TRACE(f.name);
    Dib canvas(f, 5, 5), source(kRgb32, 5, 5), check(kRgb32, 5, 5);
    // The colour index changes by 1 per column and 2 per row, so each of the moves below puts a
    // different colour on a pixel than it had before.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 5; ++x) source.set32(x, y, kCorners[static_cast<std::size_t>(x + 2 * y) % 8]);
    struct Move {
      int dx, dy;
    };
    // The 3x3 block starts at (1, 1), so a move by one in any direction stays inside the 5x5
    // canvas and no clipping takes part. In the 4-bit canvas a sideways step also shifts pixels
    // between the halves of a byte.
    for (Move m : {Move{1, 1}, Move{-1, -1}, Move{1, 0}, Move{0, -1}, Move{-1, 1}}) {
      // Restores the whole canvas, since the previous move has overwritten part of it.
      ASSERT_TRUE(BitBlt(canvas.dc, 0, 0, 5, 5, source.dc, 0, 0, SRCCOPY));
      ASSERT_TRUE(BitBlt(canvas.dc, 1 + m.dx, 1 + m.dy, 3, 3, canvas.dc, 1, 1, SRCCOPY));
      ASSERT_TRUE(BitBlt(check.dc, 0, 0, 5, 5, canvas.dc, 0, 0, SRCCOPY));
      for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
          EXPECT_EQ(check.get32(1 + m.dx + x, 1 + m.dy + y), source.get32(1 + x, 1 + y))
              << "move " << m.dx << "," << m.dy << " at " << x << "," << y;
    }
  }
}

TEST(BitBlt, TheTargetsClipRegionLimitsThePaint) {
  Dib source(kRgb32, 4, 4), target(kRgb32, 4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) source.set32(x, y, 0x123456);
  // The two rectangles cover pixels (1, 1), (2, 1) and (0, 3), as right and bottom edges are
  // exclusive.
  HRGN clip = CreateRectRgn(1, 1, 3, 2);
  HRGN corner = CreateRectRgn(0, 3, 1, 4);
  CombineRgn(clip, clip, corner, RGN_OR);
  SelectObject(target.dc, clip);
  // Deleting the regions before the copy shows that the context clips with its own copy.
  DeleteObject(clip);
  DeleteObject(corner);
  ASSERT_TRUE(BitBlt(target.dc, 0, 0, 4, 4, source.dc, 0, 0, SRCCOPY));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      bool inside = (y == 1 && (x == 1 || x == 2)) || (x == 0 && y == 3);
      // Pixels outside the clip keep the zero of a fresh section.
      EXPECT_EQ(target.get32(x, y), inside ? 0x123456u : 0u) << x << "," << y;
    }
}

TEST(BitBlt, FailsForBadContextsAndOtherOperations) {
  Dib a(kRgb32, 2, 2), b(kRgb32, 2, 2);
  EXPECT_FALSE(BitBlt(a.dc, 0, 0, 2, 2, b.dc, 0, 0, 0x00EE0086));  // SRCPAINT is not offered
  HDC dead = CreateCompatibleDC(0);
  DeleteDC(dead);
  EXPECT_FALSE(BitBlt(a.dc, 0, 0, 2, 2, dead, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(dead, 0, 0, 2, 2, a.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(0, 0, 0, 2, 2, a.dc, 0, 0, SRCCOPY));
  EXPECT_FALSE(BitBlt(a.dc, 0, 0, 2, 2, a.bitmap, 0, 0, SRCCOPY));  // a bitmap is not a context
}

// A copy within one bitmap under a clip of several bands and several boxes per band equals
// the same copy made through a scratch buffer, whichever way the picture moves.
TEST(BitBlt, ClippedCopiesWithinOneBitmapEqualACopyThroughAScratchBuffer) {
  constexpr int kW = 12, kH = 10;
  // Boxes in top-to-bottom order, forming four bands; the first two bands have two boxes each with
  // a gap between them.
  const std::vector<RECT> bands = {{1, 1, 5, 3}, {6, 1, 10, 3}, {0, 3, 4, 6}, {5, 3, 11, 6}, {2, 6, 9, 7}, {1, 7, 11, 9}};
  struct Move {
    const char* name;
    int dx, dy;
  };
  const Move moves[] = {{"up", 0, -1},        {"down", 0, 1},          {"left", -1, 0},       {"right", 1, 0},
                        {"down right", 1, 1}, {"up left", -1, -1},     {"up right", 2, -1},   {"down left", -1, 2},
                        {"far down", 0, 3},   {"far right", 3, 0}};
  for (const Format& f : {kRgb32, Format{"4-bit", 4, BI_RGB, {}, cornerTable(8)}})
    for (bool clipped : {false, true})
      for (const Move& m : moves) {
        SCOPED_TRACE(std::string(f.name) + (clipped ? ", clipped, " : ", unclipped, ") + m.name);
        Dib source(kRgb32, kW, kH), canvas(f, kW, kH), check(kRgb32, kW, kH);
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x)
            source.set32(x, y, f.bits == 32 ? 0x010101u * static_cast<std::uint32_t>(1 + x + kW * y)
                                            : kCorners[static_cast<std::size_t>(3 * x + 5 * y) % 8]);
        ASSERT_TRUE(BitBlt(canvas.dc, 0, 0, kW, kH, source.dc, 0, 0, SRCCOPY));
        HRGN clip = 0;
        if (clipped) {
          // Starts from an empty region, so that the unions below add up to exactly the listed
          // boxes.
          clip = CreateRectRgn(0, 0, 0, 0);
          for (const RECT& r : bands) {
            HRGN part = CreateRectRgn(r.left, r.top, r.right, r.bottom);
            CombineRgn(clip, clip, part, RGN_OR);
            DeleteObject(part);
          }
          ASSERT_EQ(SelectObject(canvas.dc, clip), static_cast<HGDIOBJ>(COMPLEXREGION));
        }
        // Moves the picture without its one-pixel border. The far moves reach past the edge, such
        // as rows 4 to 11 of a canvas with 10, so bitmap clipping applies as well.
        ASSERT_TRUE(BitBlt(canvas.dc, 1 + m.dx, 1 + m.dy, kW - 2, kH - 2, canvas.dc, 1, 1, SRCCOPY));
        // The clip is still selected in canvas.dc, but here that context is the source, so the
        // whole picture must come through, unclipped pixels included.
        ASSERT_TRUE(BitBlt(check.dc, 0, 0, kW, kH, canvas.dc, 0, 0, SRCCOPY));
        // The reference: read from the untouched picture (`source`), write where allowed.
        int wrong = 0;
        std::string first;
        for (int y = 0; y < kH; ++y)
          for (int x = 0; x < kW; ++x) {
            const int sx = x - m.dx, sy = y - m.dy;
            // A pixel changes only if the one it came from lies in the moved block and the clip
            // admits it. For "down right", target (1, 1) would come from (0, 0), outside the
            // block, so it keeps its old colour.
            const bool written = sx >= 1 && sx < kW - 1 && sy >= 1 && sy < kH - 1 && (!clip || PtInRegion(clip, x, y));
            // The increment runs only for a mismatch, and comparing its old value with 0 records
            // just the first position.
            if (check.get32(x, y) != source.get32(written ? sx : x, written ? sy : y) && wrong++ == 0)
              first = std::to_string(x) + "," + std::to_string(y);
          }
        EXPECT_EQ(wrong, 0) << "pixels differ from the scratch-buffer copy, the first at " << first;
        if (clip) DeleteObject(clip);
      }
}
