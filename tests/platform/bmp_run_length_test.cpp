// LoadImageA reading run-length BMP files (BI_RLE8, BI_RLE4) into plain DIB sections, and
// refusing the ones whose data is cut short or leads outside the picture.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/gdi/bmp_file_loader.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/test_seams.h"
#include "platform/win32.h"
#include "tests/support/image_fixtures.h"
#include "tools/image_writer/image_writer.h"

using fixtures::Bytes;
using image_writer::Rgb;
using platform::gdi::Bitmap;

namespace {

constexpr UINT kTextureFlags = LR_LOADFROMFILE | LR_LOADTRANSPARENT | LR_CREATEDIBSECTION;

std::vector<Rgb> colourTable(int count) {
  std::vector<Rgb> table;
  for (int i = 0; i < count; ++i)
    table.push_back({static_cast<std::uint8_t>(i * 15), static_cast<std::uint8_t>(200 - i), static_cast<std::uint8_t>(i)});
  return table;
}

// The pixel block of a bottom-up DIB holding `indexes` (top row first) at 4 or 8 bits.
Bytes dibBlock(int width, int height, int bits, const std::vector<std::uint8_t>& indexes) {
  const std::size_t stride = fixtures::bmpStride((static_cast<std::size_t>(width) * bits + 7) / 8);
  Bytes block(stride * height, 0);
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = block.data() + static_cast<std::size_t>(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint8_t index = indexes[static_cast<std::size_t>(y) * width + x];
      if (bits == 8)
        row[x] = index;
      else
        row[x / 2] |= static_cast<std::uint8_t>(x % 2 ? index : index << 4);
    }
  }
  return block;
}

HBITMAP load(const std::string& path) { return LoadImageA(0, path.c_str(), IMAGE_BITMAP, 0, 0, kTextureFlags); }

// Loads the file through LoadImageA and checks it came out as a plain bitmap of this depth,
// its colour table and these pixels.
void expectLoads(const std::string& name, const Bytes& file, int width, int height, int bits,
                 const std::vector<Rgb>& colours, const Bytes& expectedBlock) {
  const HBITMAP bitmap = load(fixtures::writeFile(name, file));
  ASSERT_NE(bitmap, 0u);
  BITMAP bm{};
  ASSERT_EQ(GetObjectA(bitmap, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, width);
  EXPECT_EQ(bm.bmHeight, height);
  EXPECT_EQ(bm.bmBitsPixel, bits);
  const Bitmap* section = platform::gdi::find<Bitmap>(bitmap);
  ASSERT_NE(section, nullptr);
  EXPECT_EQ(section->compression, BI_RGB);
  EXPECT_FALSE(section->topDown);
  EXPECT_EQ(section->pixels, expectedBlock);
  ASSERT_EQ(section->colors.size(), 1u << bits);
  for (std::size_t i = 0; i < colours.size(); ++i) {
    EXPECT_EQ(section->colors[i].rgbRed, colours[i][0]) << i;
    EXPECT_EQ(section->colors[i].rgbGreen, colours[i][1]) << i;
    EXPECT_EQ(section->colors[i].rgbBlue, colours[i][2]) << i;
  }
  EXPECT_EQ(DeleteObject(bitmap), TRUE);
}

}  // namespace

// Pictures coded by our run-length writer come back index for index.
TEST(BmpRunLength, WritersPicturesLoadIndexForIndex) {
  struct Case {
    const char* what;
    int width, height, bits;
    std::vector<std::uint8_t> indexes;  // top row first
  };
  const Case cases[] = {
      {"8 bits: runs, odd absolute run, ends of line, delta", 8, 4, 8,
       {0, 0, 0, 0, 0, 0, 0, 6,  //
        9, 0, 0, 0, 0, 0, 0, 0,  //
        0, 0, 0, 0, 0, 0, 0, 0,  //
        2, 2, 2, 2, 1, 3, 5, 0}},
      {"8 bits: even absolute run, delta over rows, rows longer than 255", 300, 5, 8, {}},
      {"4 bits: alternating runs, odd absolute runs, delta", 9, 5, 4,
       {1, 2, 1, 2, 1, 2, 1, 0, 15,    //
        0, 0, 0, 0, 0, 0, 0, 0, 0,     //
        0, 5, 6, 7, 8, 9, 10, 11, 0,   //
        3, 3, 3, 0, 0, 0, 0, 0, 4,     //
        12, 13, 14, 0, 0, 0, 0, 0, 0}},
      {"4 bits: one pixel", 1, 1, 4, {7}},
      {"8 bits: nothing but index 0", 3, 2, 8, {0, 0, 0, 0, 0, 0}},
  };
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    if (c.indexes.empty()) {  // a wide picture: a long run, varied pixels, two empty rows
      c.indexes.assign(static_cast<std::size_t>(c.width) * c.height, 0);
      for (int x = 0; x < c.width; ++x) {
        c.indexes[x] = static_cast<std::uint8_t>(x < 280 ? 200 : x);
        c.indexes[static_cast<std::size_t>(4) * c.width + x] = static_cast<std::uint8_t>(x * 7 % 251);
      }
      c.indexes[static_cast<std::size_t>(1) * c.width + 299] = 1;
    }
    const auto colours = colourTable(c.bits == 8 ? 256 : 16);
    const Bytes file = image_writer::encodeRunLengthBmp(c.width, c.height, c.bits, c.indexes.data(), colours);
    ASSERT_FALSE(file.empty());
    expectLoads("writer.bmp", file, c.width, c.height, c.bits, colours, dibBlock(c.width, c.height, c.bits, c.indexes));
  }
}

// Data written by hand, for what our writer never writes: the pixels each code sets, from the
// bottom row up, and the pixels no code reaches, which keep index 0.
TEST(BmpRunLength, HandWrittenDataSetsThePixelsItNames) {
  struct Case {
    const char* what;
    int width, height, bits;
    Bytes data;
    std::vector<std::uint8_t> indexes;  // top row first
  };
  const Case cases[] = {
      {"8 bits: end of line mid-row, delta within a row, end of bitmap with rows left", 4, 3, 8,
       {2, 5, 0, 0, 1, 6, 0, 2, 2, 0, 1, 7, 0, 1},
       {0, 0, 0, 0,  //
        6, 0, 0, 7,  //
        5, 5, 0, 0}},
      {"8 bits: delta to the right edge, then end of line; codes after end of bitmap ignored", 3, 2, 8,
       {0, 3, 1, 2, 3, 0, 0, 2, 0, 0, 0, 0, 0, 2, 2, 0, 1, 4, 0, 1, 9, 9},
       {0, 0, 4,  //
        1, 2, 3}},
      {"4 bits: an encoded run alternates high and low nibble, an absolute run is read high first", 5, 2, 4,
       {5, 0xAB, 0, 0, 0, 3, 0x12, 0x30, 0, 1},
       {1, 2, 3, 0, 0,  //
        0xA, 0xB, 0xA, 0xB, 0xA}},
      {"4 bits: odd width, runs up to the right edge", 3, 1, 4, {1, 0x90, 0, 2, 1, 0, 1, 0x80, 0, 1}, {9, 0, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto colours = colourTable(16);
    expectLoads("hand.bmp", image_writer::runLengthBmpFile(c.width, c.height, c.bits, colours, c.data), c.width,
                c.height, c.bits, colours, dibBlock(c.width, c.height, c.bits, c.indexes));
  }
}

// An image size of 0 in the header: the data runs to the end of the file.
TEST(BmpRunLength, ImageSizeZeroReadsToTheEndOfTheFile) {
  const std::vector<std::uint8_t> indexes = {1, 2, 3, 4, 4, 4};
  Bytes file = image_writer::encodeRunLengthBmp(3, 2, 8, indexes.data(), colourTable(5));
  fixtures::putLe32(file, fixtures::kBmpSizeImage, 0);
  expectLoads("no-size.bmp", file, 3, 2, 8, colourTable(5), dibBlock(3, 2, 8, indexes));
}

// Data that is cut short or leads outside the picture gives a null handle. The bitmap is 4 by 2
// at 8 bits (a 4 by 2 one at 4 bits for the nibble cases), so every case is small enough that
// the sanitizer sees any write outside the 8-byte pixel block.
TEST(BmpRunLength, BadDataGivesNoBitmap) {
  struct Case {
    const char* what;
    int bits;
    Bytes data;
  };
  const Case cases[] = {
      {"encoded run past the right edge", 8, {5, 1, 0, 1}},
      {"encoded run past the edge after a delta", 8, {0, 2, 2, 0, 3, 1, 0, 1}},
      {"absolute run past the right edge", 8, {0, 5, 1, 2, 3, 4, 5, 0, 0, 1}},
      {"absolute run past the right edge at 4 bits", 4, {0, 5, 0x12, 0x34, 0x50, 0, 0, 1}},
      {"delta past the right edge", 8, {0, 2, 5, 0, 0, 1}},
      {"delta onto the row above the last", 8, {0, 2, 0, 2, 0, 1}},
      {"delta far past the last row", 8, {0, 2, 0, 255, 0, 1}},
      {"run after the last row's end of line", 8, {1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1}},
      {"end of line past the last row", 8, {0, 0, 0, 0, 0, 0, 0, 1}},
      {"absolute run after the last row's end of line", 8, {0, 0, 0, 0, 0, 3, 1, 2, 3, 0, 0, 1}},
      {"no data", 8, {}},
      {"ends inside an encoded run", 8, {4}},
      {"ends after an escape byte", 8, {2, 1, 0}},
      {"ends inside a delta", 8, {0, 2, 1}},
      {"ends inside an absolute run", 8, {0, 4, 1, 2, 3}},
      {"ends before an absolute run's pad byte", 8, {0, 3, 1, 2, 3}},
      {"ends inside an absolute run at 4 bits", 4, {0, 4, 0x12}},
      {"ends without an end of bitmap", 8, {4, 1, 0, 0, 4, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes file = image_writer::runLengthBmpFile(4, 2, c.bits, colourTable(4), c.data);
    EXPECT_FALSE(platform::gdi::decodeBmp(file));
    EXPECT_EQ(load(fixtures::writeFile("bad.bmp", file)), 0u);
  }
}

// Headers that run-length data cannot have: top-down rows, the other depth's compression, an
// image size past the end of the file.
TEST(BmpRunLength, HeadersThatDoNotFitRunLengthGiveNoBitmap) {
  const std::vector<std::uint8_t> indexes = {1, 1, 2, 2};
  const Bytes good = image_writer::encodeRunLengthBmp(2, 2, 8, indexes.data(), colourTable(3));
  ASSERT_TRUE(platform::gdi::decodeBmp(good));
  const fixtures::FieldChange cases[] = {
      {"top-down", fixtures::kBmpHeight, static_cast<std::uint32_t>(-2), false},
      {"RLE4 at 8 bits", fixtures::kBmpCompression, BI_RLE4, false},
      {"RLE8 at 4 bits", fixtures::kBmpBitCount, 4, true},
      {"RLE8 at 24 bits", fixtures::kBmpBitCount, 24, true},
      {"image size past the end", fixtures::kBmpSizeImage, static_cast<std::uint32_t>(good.size()), false},
      {"largest image size", fixtures::kBmpSizeImage, 0xFFFFFFFFu, false},
  };
  for (const fixtures::FieldChange& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes file = fixtures::withField(good, c);
    EXPECT_FALSE(platform::gdi::decodeBmp(file));
    EXPECT_EQ(load(fixtures::writeFile("bad-header.bmp", file)), 0u);
  }
}

// Every shorter prefix of a run-length file is refused, read from memory or from disk.
TEST(BmpRunLength, EveryTruncationIsRefused) {
  const std::vector<std::uint8_t> indexes = {1, 1, 1, 0, 0, 0, 3, 4, 5};
  const Bytes file = image_writer::encodeRunLengthBmp(3, 3, 8, indexes.data(), colourTable(6));
  ASSERT_TRUE(platform::gdi::decodeBmp(file));
  for (std::size_t n = 0; n < file.size(); ++n) {
    const Bytes prefix(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_FALSE(platform::gdi::decodeBmp(prefix)) << n << " bytes";
    EXPECT_EQ(load(fixtures::writeFile("cut.bmp", prefix)), 0u) << n << " bytes";
  }
}

// The size of the expanded pixel block is checked against the limit before anything is
// allocated: a few bytes of data may announce a very large bitmap.
TEST(BmpRunLength, ThePixelLimitHoldsBeforeExpanding) {
  const Bytes tiny = image_writer::runLengthBmpFile(16, 8, 8, colourTable(2), {0, 1});
  ASSERT_TRUE(platform::gdi::decodeBmp(tiny));
  platform::seams::setBmpPixelLimit(16 * 8 - 1);
  EXPECT_FALSE(platform::gdi::decodeBmp(tiny));
  platform::seams::setBmpPixelLimit(16 * 8);
  EXPECT_TRUE(platform::gdi::decodeBmp(tiny));
  platform::seams::setBmpPixelLimit(0);
  Bytes huge = tiny;
  fixtures::putLe32(huge, fixtures::kBmpWidth, 32768);
  fixtures::putLe32(huge, fixtures::kBmpHeight, 32769);  // one row more than a side may have
  EXPECT_FALSE(platform::gdi::decodeBmp(huge));
}
