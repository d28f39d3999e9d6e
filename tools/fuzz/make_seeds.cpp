// Writes the seed corpus of a fuzz target: small valid files of every kind its reader takes.
// Usage: fuzz_seeds tga_reader|bmp_loader|cursor_file <folder>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/support/image_fixtures.h"
#include "tools/image_writer/image_writer.h"

namespace {

using fixtures::Bytes;
using fixtures::operator+;

// Pixels 0..count-1 with varied colours and alpha.
Bytes pattern(int count, int channels) {
  Bytes out;
  // The cast keeps the low byte: with 3 channels, pixel 2 is 74, 165, 0, the last from 74 + 182 =
  // 256.
  for (int i = 0; i < count; ++i)
    for (int c = 0; c < channels; ++c) out.push_back(static_cast<std::uint8_t>(i * 37 + c * 91));
  return out;
}

// The plain files come from the image writer, while the run-length ones are put together by hand,
// packet by packet, so their pixel counts must add up to width x height.
std::vector<std::pair<std::string, Bytes>> tgaSeeds() {
  const Bytes rgb = pattern(12, 3), rgba = pattern(6, 4);
  const Bytes pixel3 = {10, 20, 30}, pixel4 = {10, 20, 30, 40};
  // In a packet's first byte the high bit marks a run, and the low 7 bits hold the count less one.
  // So rle24 has 3 + 2 + 7 = 12 pixels for 4 x 3, its raw packet covering pixels 3 and 4 on either
  // side of the row end. 0x8F is a run of 16 for 8 x 2, and 0x03 announces 4 raw pixels.
  return {
      {"raw24.tga", image_writer::encodeTga(4, 3, 3, rgb.data())},
      {"raw32.tga", image_writer::encodeTga(3, 2, 4, rgba.data())},
      {"raw24-top-left.tga", image_writer::encodeTga(4, 3, 3, rgb.data(), {.topLeftOrigin = true})},
      // Run-length: a run, a raw packet across the row end, and a long run.
      {"rle24.tga", fixtures::tgaHeader(10, 4, 3, 24) + Bytes{0x82} + pixel3 + Bytes{0x01} + pixel3 + Bytes{1, 2, 3} +
                        Bytes{0x86} + pixel3},
      {"rle32.tga", fixtures::tgaHeader(10, 8, 2, 32) + Bytes{0x8F} + pixel4},
      {"rle32-raw.tga", fixtures::tgaHeader(10, 2, 2, 32) + Bytes{0x03} + pattern(4, 4)},
  };
}

// A colour table of `colours` different colours.
std::vector<image_writer::Rgb> palette(int colours) {
  std::vector<image_writer::Rgb> table;
  // The middle component alone keeps up to 256 entries distinct, even where the others wrap.
  for (int i = 0; i < colours; ++i)
    table.push_back({static_cast<std::uint8_t>(i * 16), static_cast<std::uint8_t>(255 - i), static_cast<std::uint8_t>(i * 5)});
  return table;
}

// Run-length files from our writer: encoded and absolute runs of odd and even length, ends of
// line, deltas over empty rows, and an end of bitmap before the top rows.
std::vector<std::pair<std::string, Bytes>> runLengthSeeds() {
  // Top row first, but coded from the bottom up. The bottom row gives an encoded run of five 3s,
  // then an absolute run of five indexes with a padding byte. The row of 7 indexes ending at
  // column 7 is followed by an empty row, then by 4s starting at column 7, so the encoder writes a
  // delta of 0 across and 2 up. The empty top row is left to the end of bitmap.
  const std::uint8_t eightBit[] = {
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
      0, 0, 0, 0, 0, 0, 0, 4, 4, 4,  //
      0, 0, 0, 0, 0, 0, 0, 0, 0, 0,  //
      0, 0, 9, 8, 7, 6, 5, 0, 0, 0,  //
      7, 7, 0, 0, 0, 0, 0, 0, 2, 2,  //
      3, 3, 3, 3, 3, 1, 2, 3, 4, 3,  //
  };
  // A 4-bit run alternates two indexes, so the top row's 1, 2, 1, 2, 1, 2, 1 becomes a single run
  // of 7. The bottom row's 12, 13, 14 is an absolute run of odd length.
  const std::uint8_t fourBit[] = {
      1, 2, 1, 2, 1, 2, 1, 0, 15,  //
      0, 0, 0, 0, 0, 0, 0, 0, 0,   //
      0, 5, 6, 7, 8, 9, 10, 11, 0, //
      3, 3, 3, 0, 0, 0, 0, 0, 4,   //
      12, 13, 14, 0, 0, 0, 0, 0, 0, //
  };
  Bytes noSize = image_writer::encodeRunLengthBmp(10, 6, 8, eightBit, palette(10));
  fixtures::putLe32(noSize, fixtures::kBmpSizeImage, 0);  // image size left 0: the data runs to the end of the file
  return {
      {"rle8.bmp", image_writer::encodeRunLengthBmp(10, 6, 8, eightBit, palette(10))},
      {"rle8-no-size.bmp", noSize},
      {"rle4.bmp", image_writer::encodeRunLengthBmp(9, 5, 4, fourBit, palette(16))},
  };
}

std::vector<std::pair<std::string, Bytes>> bmpSeeds() {
  // Five pixels of 3 bytes make 15-byte rows, so the 24-bit files also carry row padding.
  const Bytes rgb = pattern(15, 3), rgba = pattern(6, 4);
  std::vector<std::pair<std::string, Bytes>> seeds = {
      {"rgb24.bmp", image_writer::encodeBmp(5, 3, 3, rgb.data())},
      {"rgb24-top-down.bmp", image_writer::encodeBmp(5, 3, 3, rgb.data(), {.topDown = true})},
      {"rgba32.bmp", image_writer::encodeBmp(3, 2, 4, rgba.data())},
  };
  struct Paletted {
    const char* name;
    std::uint16_t bits;
    std::uint32_t infoSize;
    int colours;
  };
  // An info size of 12 selects the old core header, 40 the usual one. The short table has 5
  // colours where 8 bits can index 256, and the pixel byte 91 from pattern(1, 2) lies beyond it.
  for (const Paletted& p : {Paletted{"pal1.bmp", 1, 40, 2}, Paletted{"pal4.bmp", 4, 40, 16},
                            Paletted{"pal8.bmp", 8, 40, 256}, Paletted{"pal8-short.bmp", 8, 40, 5},
                            Paletted{"core4.bmp", 4, 12, 16}}) {
    fixtures::BmpLayout layout;
    layout.width = 3;
    layout.height = 2;
    layout.bitsPerPixel = p.bits;
    layout.infoSize = p.infoSize;
    for (int i = 0; i < p.colours; ++i)
      layout.colors.push_back({static_cast<BYTE>(i), static_cast<BYTE>(i * 3), static_cast<BYTE>(255 - i), 0});
    seeds.emplace_back(p.name, fixtures::bmpFile(layout, {pattern(1, 2), pattern(2, 1)}));
  }
  struct Fields {
    const char* name;
    std::uint16_t bits;
    std::uint32_t infoSize;
    std::array<std::uint32_t, 3> masks;
  };
  // The 16-bit masks split a pixel into 5, 6 and 5 bits; the 32-bit ones take a byte for each
  // colour, under the 124-byte V5 header.
  for (const Fields& f : {Fields{"fields16.bmp", 16, 40, {0xF800, 0x07E0, 0x001F}},
                          Fields{"fields32-v5.bmp", 32, 124, {0xFF0000, 0xFF00, 0xFF}}}) {
    fixtures::BmpLayout layout;
    layout.width = 3;
    // A negative height marks the rows as stored top-down.
    layout.height = -2;
    layout.bitsPerPixel = f.bits;
    layout.compression = BI_BITFIELDS;
    layout.infoSize = f.infoSize;
    layout.masks = f.masks;
    seeds.emplace_back(f.name, fixtures::bmpFile(layout, {pattern(3, f.bits / 8), pattern(3, f.bits / 8)}));
  }
  // The returned vector lives until the loop ends, so its names and bytes can be moved out.
  for (auto& [name, bytes] : runLengthSeeds()) seeds.emplace_back(std::move(name), std::move(bytes));
  return seeds;
}

// Makes a square picture with the hot spot at (hot, hot). Callers pass 0 colours for 24 and 32
// bits, which need no table.
fixtures::CursorPicture cursorPicture(int size, std::uint16_t bits, int colours, bool mask, int hot) {
  fixtures::CursorPicture p;
  p.width = p.height = size;
  p.bitsPerPixel = bits;
  p.hotX = p.hotY = hot;
  for (int i = 0; i < colours; ++i)
    p.colors.push_back({static_cast<BYTE>(i * 9), static_cast<BYTE>(i * 3), static_cast<BYTE>(255 - i), 0});
  for (int row = 0; row < size; ++row) {
    // Bits are rounded up to whole bytes: 3 pixels at 24 bits take 9 bytes, and their 3 mask bits
    // take 1.
    p.xorRows.push_back(pattern((size * bits + 7) / 8, 1));
    // pattern gives the same bytes for each row, so the row number in front makes the rows differ.
    p.xorRows.back()[0] = static_cast<std::uint8_t>(row);
    if (mask) p.andRows.push_back(Bytes((size + 7) / 8, static_cast<std::uint8_t>(row % 2 ? 0xAA : 0x00)));
  }
  return p;
}

std::vector<std::pair<std::string, Bytes>> cursorSeeds() {
  const auto one = [](std::uint16_t type, const fixtures::CursorPicture& p) { return fixtures::cursorFile(type, {p}); };
  Bytes png = one(1, cursorPicture(4, 32, 0, true, 0));
  const Bytes signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // The picture data starts at 22, after the 6-byte file header and one 16-byte directory entry.
  // This holds for a single picture only; a second entry would move it to 38.
  std::copy(signature.begin(), signature.end(), png.begin() + 22);
  // The no-mask cursor has its hot spot at 9 on a picture 2 pixels wide, so it lies outside.
  return {
      {"mono32.cur", one(2, cursorPicture(32, 1, 2, true, 5))},
      {"pal4.ico", one(1, cursorPicture(8, 4, 16, true, 0))},
      {"pal8-short.cur", one(2, cursorPicture(4, 8, 5, true, 3))},
      {"rgb24.ico", one(1, cursorPicture(3, 24, 0, true, 0))},
      {"rgba32-no-mask.cur", one(2, cursorPicture(2, 32, 0, false, 9))},
      {"two-pictures.ico", fixtures::cursorFile(1, {cursorPicture(8, 8, 256, true, 0), cursorPicture(16, 32, 0, true, 0)})},
      {"png.ico", png},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s tga_reader|bmp_loader|cursor_file <folder>\n", argv[0]);
    return 2;
  }
  const std::string kind = argv[1];
  // An unknown kind yields an empty list of the same type, which the check below reports.
  const auto seeds = kind == "tga_reader"    ? tgaSeeds()
                     : kind == "bmp_loader"  ? bmpSeeds()
                     : kind == "cursor_file" ? cursorSeeds()
                                             : decltype(tgaSeeds()){};
  if (seeds.empty()) {
    std::fprintf(stderr, "unknown target %s\n", argv[1]);
    return 2;
  }
  for (const auto& [name, bytes] : seeds) {
    // The encoders return no bytes for input they refuse, so an empty seed counts as a failure.
    // The folder must already exist, as writeFile only opens the file.
    if (bytes.empty() || !image_writer::writeFile(std::string(argv[2]) + "/" + name, bytes)) {
      std::fprintf(stderr, "could not write seed %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
