// LOADBMPFROMFILE: the bitmap in the file's own size and depth, and its palette.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "framework/framework.h"
#include "tests/framework/button/bmp_pictures.h"
#include "tests/support/image_fixtures.h"
#include "tools/image_writer/image_writer.h"

namespace {

// The first call passes no buffer and only asks for the number of entries; the second fills a
// vector of that size.
std::vector<PALETTEENTRY> entriesOf(HPALETTE palette) {
  std::vector<PALETTEENTRY> e(GetPaletteEntries(palette, 0, 0, nullptr));
  GetPaletteEntries(palette, 0, static_cast<UINT>(e.size()), e.data());
  return e;
}

// Packs an entry as 0xRRGGBB, the layout distinctColours uses, so the two compare directly. The
// flags are dropped and need their own check.
std::uint32_t rgbOf(const PALETTEENTRY& e) { return (e.peRed << 16) | (e.peGreen << 8) | e.peBlue; }

// A colour table of n distinct colours.
std::vector<std::uint32_t> distinctColours(int n) {
  std::vector<std::uint32_t> t;
  // Red counts up while green counts down, so colours stay distinct for n up to 256 and none is
  // black: the two always add up to 255. Entry 3 is red 3, green 252, blue 21, or 0x03FC15. A
  // table entry therefore can't be mistaken for the black that fills the rest of a palette.
  for (int i = 0; i < n; ++i) t.push_back(static_cast<std::uint32_t>((i << 16) | ((255 - i) << 8) | ((i * 7) & 0xFF)));
  return t;
}

}  // namespace

TEST(LoadBmpFromFile, DeepBitmapsGetTheHalftonePalette) {
  HPALETTE reference = CreateHalftonePalette(0);
  for (int bits : {24, 32}) {
    SCOPED_TRACE(bits);
    std::string file = pictures::writeTrueColour("deep" + std::to_string(bits) + ".bmp", bits, 3, 2,
                                                 {1, 2, 3, 4, 5, 6});
    // Starts at zero, so a nonzero handle after the call shows that the loader set it.
    HPALETTE palette = 0;
    HBITMAP bitmap = LOADBMPFROMFILE(file, palette);
    ASSERT_NE(bitmap, 0u);
    ASSERT_NE(palette, 0u);
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 3);
    EXPECT_EQ(bm.bmHeight, 2);
    EXPECT_EQ(bm.bmBitsPixel, bits);
    auto got = entriesOf(palette), want = entriesOf(reference);
    // Stops the test before the loop below, which indexes 256 entries in both vectors.
    ASSERT_EQ(got.size(), 256u);
    for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(rgbOf(got[i]), rgbOf(want[i])) << i;
    EXPECT_TRUE(DeleteObject(bitmap));  // the caller owns both, and nothing holds them
    EXPECT_TRUE(DeleteObject(palette));
  }
  DeleteObject(reference);
}

// The palette always has 256 entries: the colour table, then black.
TEST(LoadBmpFromFile, IndexedBitmapsGetTheirColourTableAsA256EntryPalette) {
  struct Case {
    int bits;
    int tableSize;
  };
  // The last case has a table shorter than its depth allows: entries 0 to 2 come from the file and
  // 3 to 255 must be black. The pixels use only indexes 0 and 1, which fit even 1 bit.
  for (Case c : {Case{1, 2}, Case{4, 16}, Case{8, 256}, Case{8, 3}}) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.tableSize) + " colours");
    std::vector<std::uint32_t> table = distinctColours(c.tableSize);
    std::string file = pictures::writeIndexed("indexed.bmp", c.bits, 2, 2, {0, 1, 1, 0}, table);
    HPALETTE palette = 0;
    HBITMAP bitmap = LOADBMPFROMFILE(file, palette);
    ASSERT_NE(bitmap, 0u);
    BITMAP bm{};
    GetObjectA(bitmap, sizeof bm, &bm);
    EXPECT_EQ(bm.bmBitsPixel, c.bits);
    auto got = entriesOf(palette);
    ASSERT_EQ(got.size(), 256u);
    for (int i = 0; i < 256; ++i) {
      std::uint32_t want = i < c.tableSize ? table[static_cast<std::size_t>(i)] : 0;
      EXPECT_EQ(rgbOf(got[static_cast<std::size_t>(i)]), want) << i;
      // Checked apart from the colour, because rgbOf leaves the flags out.
      EXPECT_EQ(got[static_cast<std::size_t>(i)].peFlags, 0) << i;
    }
    EXPECT_TRUE(DeleteObject(bitmap));
    EXPECT_TRUE(DeleteObject(palette));
  }
}

// A run-length file loads as the same plain bitmap, with the same palette, as the uncompressed
// file of the same picture.
TEST(LoadBmpFromFile, RunLengthFilesLoadLikeTheirPlainTwins) {
  for (int bits : {8, 4}) {
    SCOPED_TRACE(std::to_string(bits) + " bits");
    // Holds a run of equal pixels, changing neighbours, a row of zeros and a gap of zeros inside a
    // row. The highest index is 6, which fits both 4 bits and the table of seven colours.
    const std::vector<int> indexes = {1, 1, 1, 1, 0, 2, 3, 2,  //
                                      0, 0, 0, 0, 0, 0, 0, 0,  //
                                      5, 4, 3, 0, 0, 0, 6, 6};
    const std::vector<std::uint32_t> table = distinctColours(7);
    // The run-length encoder takes bytes while writeIndexed takes ints, so both files are written
    // from the same indexes.
    std::vector<std::uint8_t> bytes(indexes.begin(), indexes.end());
    std::vector<image_writer::Rgb> colours;
    for (std::uint32_t c : table)
      colours.push_back({static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8), static_cast<std::uint8_t>(c)});
    const std::string runLength = fixtures::writeFile("run-length.bmp", image_writer::encodeRunLengthBmp(8, 3, bits, bytes.data(), colours));
    const std::string plain = pictures::writeIndexed("plain.bmp", bits, 8, 3, indexes, table);

    HPALETTE runLengthPalette = 0, plainPalette = 0;
    const HBITMAP fromRunLength = LOADBMPFROMFILE(runLength, runLengthPalette);
    const HBITMAP fromPlain = LOADBMPFROMFILE(plain, plainPalette);
    ASSERT_NE(fromRunLength, 0u);
    ASSERT_NE(fromPlain, 0u);
    BITMAP a{}, b{};
    GetObjectA(fromRunLength, sizeof a, &a);
    GetObjectA(fromPlain, sizeof b, &b);
    EXPECT_EQ(a.bmBitsPixel, bits);
    EXPECT_EQ(a.bmWidth, b.bmWidth);
    EXPECT_EQ(a.bmHeight, b.bmHeight);
    // The comparison below reads this many bytes per row from both bitmaps, so a mismatch must end
    // the test first. Eight pixels fill 8 bytes at 8 bits and 4 bytes at 4 bits, so these rows
    // have no padding that could differ.
    ASSERT_EQ(a.bmWidthBytes, b.bmWidthBytes);
    EXPECT_EQ(0, std::memcmp(a.bmBits, b.bmBits, static_cast<std::size_t>(a.bmWidthBytes) * 3));
    auto got = entriesOf(runLengthPalette), want = entriesOf(plainPalette);
    ASSERT_EQ(got.size(), 256u);
    ASSERT_EQ(want.size(), 256u);
    for (std::size_t i = 0; i < 256; ++i) EXPECT_EQ(rgbOf(got[i]), rgbOf(want[i])) << i;
    // Ties the palette to the source table, since the loop above would also pass if both loads
    // were wrong in the same way. Entry 6 is the last colour, 0x06F92A.
    EXPECT_EQ(rgbOf(got[6]), table[6]);
    for (HGDIOBJ object : {fromRunLength, fromPlain, runLengthPalette, plainPalette}) EXPECT_TRUE(DeleteObject(object));
  }
}

TEST(LoadBmpFromFile, AFileThatDoesNotLoadLeavesThePaletteAlone) {
  // A nonzero marker shows up a loader that clears the palette on failure as well as one that
  // replaces it. It is only compared, never used as a handle.
  const HPALETTE untouched = 0xABCD;
  for (std::string name : {std::string("/nonexistent/folder/x.bmp"), std::string(""),
                           pictures::writeTrueColour("ok.bmp", 24, 1, 1, {0}) + ".missing"}) {
    // Set afresh for each name, so one failure can't carry over into the next check.
    HPALETTE palette = untouched;
    EXPECT_EQ(LOADBMPFROMFILE(name, palette), 0u) << name;
    EXPECT_EQ(palette, untouched);
  }
}

TEST(LoadBmpFromFile, ARelativeNameIsLookedUpInTheCurrentFolder) {
  std::string file = pictures::writeTrueColour("relative.bmp", 24, 2, 1, {7, 8});
  // The current folder belongs to the whole process, so it is saved here and put back straight
  // after the load. That happens before the assertion, which would otherwise leave the function
  // early and keep later tests in the wrong folder.
  auto before = std::filesystem::current_path();
  std::filesystem::current_path(std::filesystem::path(file).parent_path());
  HPALETTE palette = 0;
  HBITMAP bitmap = LOADBMPFROMFILE("relative.bmp", palette);
  std::filesystem::current_path(before);
  ASSERT_NE(bitmap, 0u);
  DeleteObject(bitmap);
  DeleteObject(palette);
}
