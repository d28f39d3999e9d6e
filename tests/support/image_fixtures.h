// Image files written by tests: BMP files of any depth and layout, TGA headers to which a
// test appends the body it wants (valid or hostile), and a temporary folder to put them in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/system_api.h"

namespace fixtures {

using Bytes = std::vector<std::uint8_t>;

// Writes `bytes` to `name` in this test program's temporary folder; returns the full path.
std::string writeFile(const std::string& name, const Bytes& bytes);
// Path of `name` in that folder, without creating anything.
std::string tempPath(const std::string& name);

Bytes& operator+=(Bytes& bytes, const Bytes& more);
Bytes operator+(Bytes bytes, const Bytes& more);

// A BMP file: 14-byte file header, an info header of `infoSize` bytes (12 for the OS/2 core
// header), the masks after a 40-byte header when BI_BITFIELDS, the colour table, then the
// rows exactly as given (each padded with zero bytes to a multiple of 4).
struct BmpLayout {
  std::int32_t width = 1;
  std::int32_t height = 1;  // negative for top-down rows
  std::uint16_t bitsPerPixel = 24;
  std::uint32_t compression = BI_RGB;
  std::uint32_t infoSize = 40;
  std::array<std::uint32_t, 3> masks{};  // written for BI_BITFIELDS
  std::vector<RGBQUAD> colors;           // written as given; biClrUsed = its size
  std::uint32_t gapBeforePixels = 0;     // extra bytes between the table and the pixels
};
Bytes bmpFile(const BmpLayout& layout, const std::vector<Bytes>& rows);
// Bytes of one padded row (what a DIB holds per row) for `rowBytes` bytes of pixels.
std::size_t bmpStride(std::size_t rowBytes);
// Offsets of the header fields tests like to break.
constexpr std::size_t kBmpOffBits = 10, kBmpInfoSize = 14, kBmpWidth = 18, kBmpHeight = 22,
                      kBmpPlanes = 26, kBmpBitCount = 28, kBmpCompression = 30, kBmpSizeImage = 34,
                      kBmpClrUsed = 46, kBmpMasks = 54;
void putLe16(Bytes& bytes, std::size_t at, std::uint16_t value);
void putLe32(Bytes& bytes, std::size_t at, std::uint32_t value);
// One header field overwritten, for tables of broken files: a 16-bit word or a 32-bit value.
struct FieldChange {
  const char* what;
  std::size_t at;
  std::uint32_t value;
  bool word;
};
Bytes withField(Bytes bytes, const FieldChange& change);

// One picture of a cursor or icon file: a 40-byte info header (with the height doubled, as
// these files count the XOR rows and the AND mask rows together), the colour table, the XOR
// rows and then the AND mask rows, both bottom row first, each padded with zeros to 4 bytes.
struct CursorPicture {
  int width = 1;
  int height = 1;
  std::uint16_t bitsPerPixel = 32;
  int hotX = 0;  // the directory entry's hot spot (its planes and bit count in an icon file)
  int hotY = 0;
  std::vector<RGBQUAD> colors;  // biClrUsed = its size
  std::vector<Bytes> xorRows;
  std::vector<Bytes> andRows;  // may be left out at 32 bits
};
// A cursor (type 2) or icon (type 1) file: the 6-byte header, one 16-byte directory entry per
// picture, then the pictures in the same order.
Bytes cursorFile(std::uint16_t type, const std::vector<CursorPicture>& pictures);

// The 18-byte TGA header: no image id, no colour map, origin 0.
Bytes tgaHeader(std::uint8_t imageType, std::uint16_t width, std::uint16_t height, std::uint8_t bits,
                std::uint8_t descriptor = 0);

}  // namespace fixtures
