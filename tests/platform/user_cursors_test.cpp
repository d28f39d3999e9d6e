// System cursors and icons, and cursor files: good ones decoded, broken ones refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/user/cursor_table.h"
#include "platform/win32.h"
#include "tests/support/image_fixtures.h"

namespace {

using platform::sdl::SystemCursor;

// Checks cursor and icon loading through the Win32 calls and then looks the returned handle up
// with findCursor to see what is stored behind it. System ids must lead to a shape for the
// desktop, files to a decoded RGBA picture with a hot spot. For the file tests, cursorFile builds
// the bytes in memory, writeFile puts them in the temporary folder and LoadCursorFromFileA reads
// them back. The refusal cases damage one good file in a chosen place and expect handle 0.
TEST(UserCursors, EverySystemCursorIdHasItsShape) {
  struct Case {
    LPCSTR id;
    SystemCursor shape;
  } cases[] = {
      {IDC_ARROW, SystemCursor::Arrow},      {IDC_IBEAM, SystemCursor::IBeam},
      {IDC_WAIT, SystemCursor::Wait},        {IDC_CROSS, SystemCursor::Crosshair},
      {IDC_UPARROW, SystemCursor::Arrow},    {IDC_SIZE, SystemCursor::SizeAll},
      {IDC_SIZENWSE, SystemCursor::SizeNWSE}, {IDC_SIZENESW, SystemCursor::SizeNESW},
      {IDC_SIZEWE, SystemCursor::SizeWE},    {IDC_SIZENS, SystemCursor::SizeNS},
      {IDC_SIZEALL, SystemCursor::SizeAll},  {IDC_NO, SystemCursor::No},
      {IDC_HAND, SystemCursor::Hand},        {IDC_APPSTARTING, SystemCursor::WaitArrow},
      {IDC_HELP, SystemCursor::Arrow},
  };
  for (const Case& c : cases) {
    HCURSOR h = LoadCursorA(0, c.id);
    const platform::user::Cursor* cursor = platform::user::findCursor(h);
    ASSERT_NE(cursor, nullptr) << reinterpret_cast<std::uintptr_t>(c.id);
    ASSERT_TRUE(cursor->system.has_value());
    EXPECT_EQ(*cursor->system, c.shape) << reinterpret_cast<std::uintptr_t>(c.id);
    EXPECT_EQ(LoadCursorA(0, c.id), h);  // shared: the same handle every time
  }
  EXPECT_EQ(LoadCursorA(0, MAKEINTRESOURCEA(1)), 0u);
  EXPECT_EQ(LoadCursorA(GetModuleHandleA(nullptr), IDC_ARROW), 0u);  // the program has no cursors of its own
  EXPECT_NE(LoadIconA(0, IDI_APPLICATION), 0u);
  EXPECT_EQ(LoadIconA(0, IDI_APPLICATION), LoadIconA(0, IDI_APPLICATION));
}

// A one-picture .cur (type 2) or .ico (type 1) file: `size` x `size`, 1 or 32 bits.
// 1-bit pictures: colour 0 black, colour 1 white; the left half is white; the top row is
// transparent by the AND mask. 32-bit pictures: opaque red with alpha 255.
std::vector<std::uint8_t> cursorFile(int type, int size, int bits, int hotX, int hotY) {
  // The same builder serves both file types; only the type number passed on at the end tells a
  // cursor from an icon.
  fixtures::CursorPicture picture;
  picture.width = picture.height = size;
  picture.bitsPerPixel = static_cast<std::uint16_t>(bits);
  picture.hotX = hotX;
  picture.hotY = hotY;
  if (bits == 1) picture.colors = {RGBQUAD{0, 0, 0, 0}, RGBQUAD{255, 255, 255, 0}};
  for (int row = 0; row < size; ++row) {  // bottom-up
    // Bits are rounded up to whole bytes: 32 pixels at 1 bit take 4 bytes, 16 pixels at 32 bits
    // take 64.
    std::vector<std::uint8_t> line(static_cast<std::size_t>(size * bits + 7) / 8, 0);
    for (int x = 0; x < size; ++x) {
      // The leftmost pixel is the highest bit of its byte, so x = 0 sets 0x80 in byte 0 and x = 9
      // sets 0x40 in byte 1.
      if (bits == 1 && x < size / 2) line[x / 8] |= 0x80 >> (x % 8);
      if (bits == 32) {
        // File pixels are stored blue, green, red, alpha, so offset 2 is red and offset 3 alpha.
        line[x * 4 + 2] = 255;
        line[x * 4 + 3] = 255;
      }
    }
    picture.xorRows.push_back(line);
    std::uint8_t fill = row == size - 1 ? 0xFF : 0x00;  // the last stored row is the top one
    picture.andRows.push_back(std::vector<std::uint8_t>(static_cast<std::size_t>(size + 7) / 8, fill));
  }
  return fixtures::cursorFile(static_cast<std::uint16_t>(type), {picture});
}

std::string writeFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
  std::string path = testing::TempDir() + name;
  std::ofstream out(path, std::ios::binary);
  // The stream closes when the function returns, so the bytes are in the file before the caller
  // loads it. An older file of the same name is overwritten, which lets the refusal cases share
  // one name.
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

TEST(UserCursorFiles, MonochromeCursorIsDecodedWithHotSpotAndMask) {
  HCURSOR h = LoadCursorFromFileA(writeFile("mono.cur", cursorFile(2, 32, 1, 5, 7)).c_str());
  const platform::user::Cursor* c = platform::user::findCursor(h);
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->system.has_value());
  EXPECT_EQ(c->image.width, 32);
  EXPECT_EQ(c->image.height, 32);
  EXPECT_EQ(c->image.hotX, 5);
  EXPECT_EQ(c->image.hotY, 7);
  // The decoded picture has 4 bytes per pixel with row 0 at the top, so pixel (1, 5) starts at
  // byte (5 * 32 + 1) * 4 = 644.
  auto pixel = [&](int x, int y) { return &c->image.rgba[(static_cast<std::size_t>(y) * 32 + x) * 4]; };
  // The mask row that hides this pixel was stored last in the file, so a decoder that forgot to
  // flip the rows would fail here.
  EXPECT_EQ(pixel(0, 0)[3], 0);  // top row masked out
  EXPECT_EQ(pixel(1, 5)[0], 255);
  EXPECT_EQ(pixel(1, 5)[3], 255);
  // x = 20 lies past the white half, which ends at 15: black, yet opaque, so colour and mask are
  // checked apart.
  EXPECT_EQ(pixel(20, 5)[0], 0);
  EXPECT_EQ(pixel(20, 5)[3], 255);
}

TEST(UserCursorFiles, IconFileServesAsCursorWithCentredHotSpot) {
  HCURSOR h = LoadCursorFromFileA(writeFile("red.ico", cursorFile(1, 16, 32, 0, 0)).c_str());
  const platform::user::Cursor* c = platform::user::findCursor(h);
  ASSERT_NE(c, nullptr);
  // The builder was given 0, 0 as the hot spot; the expected 8 is half of the 16-pixel side.
  EXPECT_EQ(c->image.hotX, 8);
  EXPECT_EQ(c->image.hotY, 8);
  // Red was third in the file's pixel and must come first here, which proves the channels are
  // reordered.
  EXPECT_EQ(c->image.rgba[0], 255);
  EXPECT_EQ(c->image.rgba[1], 0);
  EXPECT_EQ(c->image.rgba[3], 255);
  EXPECT_NE(platform::user::iconImage(h), nullptr);
}

TEST(UserCursorFiles, MissingAndMalformedFilesGiveNoCursor) {
  // Apart from the hot spot this is the file the monochrome test loads, so a refusal below comes
  // from the damage done to it.
  std::vector<std::uint8_t> good = cursorFile(2, 32, 1, 0, 0);
  // Offsets count from the start of the file: a 6-byte header, one 16-byte directory entry, then
  // the picture header at 22. Multi-byte fields are little-endian, so 0x40 in the top byte of the
  // width (22 + 7) turns 32 into 0x40000020.
  auto changed = [&](std::size_t at, std::uint8_t value) {
    std::vector<std::uint8_t> v = good;
    v[at] = value;
    return v;
  };
  auto cut = [&](std::size_t length) { return std::vector<std::uint8_t>(good.begin(), good.begin() + length); };
  std::vector<std::uint8_t> png = good;
  // Puts the start of a PNG signature where the picture header's own size would stand.
  png[22] = 0x89, png[23] = 'P', png[24] = 'N', png[25] = 'G';
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"header cut", cut(4)},
      {"directory cut", cut(15)},
      {"picture cut", cut(good.size() - 1 - 32 * 4)},  // the colour rows are incomplete
      {"wrong type", changed(2, 3)},
      {"no pictures", changed(4, 0)},
      {"many pictures", changed(5, 0xFF)},
      {"offset beyond the file", changed(21, 0x7F)},
      {"length beyond the file", changed(17, 0x7F)},
      {"zero width", changed(22 + 4, 0)},
      {"odd height", changed(22 + 8, 63)},
      {"huge width", changed(22 + 7, 0x40)},
      {"sixteen bits", changed(22 + 14, 16)},
      {"compressed", changed(22 + 16, 1)},
      {"more colours than bits", changed(22 + 32, 3)},
      {"header larger than picture", changed(22 + 1, 0x10)},
      {"png picture", png},
  };
  for (const Case& c : cases) {
    std::string path = writeFile("broken.cur", c.bytes);
    EXPECT_EQ(LoadCursorFromFileA(path.c_str()), 0u) << c.what;
  }
  // An index beyond a short colour table.
  std::vector<std::uint8_t> oneColour = changed(22 + 32, 1);
  // The left half of the picture uses colour 1, but a table of one entry holds only colour 0.
  EXPECT_EQ(LoadCursorFromFileA(writeFile("short.cur", oneColour).c_str()), 0u);
  EXPECT_EQ(LoadCursorFromFileA((testing::TempDir() + "does-not-exist.cur").c_str()), 0u);
  EXPECT_EQ(LoadCursorFromFileA(""), 0u);
  EXPECT_EQ(LoadCursorFromFileA(nullptr), 0u);
  EXPECT_EQ(LoadCursorFromFileA(testing::TempDir().c_str()), 0u);  // a folder
}

}  // namespace
