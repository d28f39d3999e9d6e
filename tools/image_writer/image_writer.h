// Writes small BMP and TGA files: uncompressed ones from RGB or RGBA pixel rows (the texture
// generator's output and the image fixtures of the tests), run-length BMP files from rows of
// colour indexes, and PNG files (stb's encoder) for the textures the tree exporter embeds or
// writes beside its meshes.
//
// Pixels come as rows of `channels` bytes per pixel (3: red, green, blue; 4: red, green, blue,
// alpha), `width * channels` bytes per row with no padding, the top row of the picture first.
// The encoders reorder the bytes and rows as each format stores them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace image_writer {

using Bytes = std::vector<std::uint8_t>;

struct BmpOptions {
  bool topDown = false;  // rows stored top row first (negative height) instead of bottom-up
};

struct TgaOptions {
  bool topLeftOrigin = false;  // descriptor bit 5; rows stored top row first
};

// A BITMAPFILEHEADER + BITMAPINFOHEADER (40 bytes, BI_RGB) file of 24 bits (channels 3) or
// 32 bits (channels 4; alpha kept in the fourth byte), rows padded to 4 bytes.
// Returns an empty vector for a bad size or channel count.
Bytes encodeBmp(int width, int height, int channels, const std::uint8_t* pixels,
                BmpOptions options = {});

// An uncompressed true-colour TGA (image type 2) of 24 or 32 bits, no image ID, no colour map,
// origin (0, 0); 32-bit files declare 8 alpha bits. Bottom row stored first unless
// topLeftOrigin. Returns an empty vector for a bad size or channel count.
Bytes encodeTga(int width, int height, int channels, const std::uint8_t* pixels,
                TgaOptions options = {});

using Rgb = std::array<std::uint8_t, 3>;  // red, green, blue

// A run-length BMP file: BI_RLE8 at 8 bits, BI_RLE4 at 4 bits, bottom-up, with a 40-byte info
// header, `colours` as its colour table (1 to 2^bits entries) and the header's image size set.
// `indexes` holds width * height colour indexes below 2^bits, one byte each, top row first.
// The data uses every kind of code: encoded runs for repeated indexes (at 4 bits also for two
// alternating ones), absolute runs of any length from 3 for the rest, padded to 16 bits, end of
// line, a delta where it skips whole rows of index 0 (or lands further right on the next row),
// and end of bitmap as soon as only index 0 is left. Empty for a bad size, depth or index.
Bytes encodeRunLengthBmp(int width, int height, int bits, const std::uint8_t* indexes,
                         const std::vector<Rgb>& colours);

// The headers and colour table of such a file around ready-made run-length `data`, written as
// given: what tests of hostile data need. `height` is written as is, negative or not.
Bytes runLengthBmpFile(int width, int height, int bits, const std::vector<Rgb>& colours, const Bytes& data);

// A PNG file of 8-bit RGB (channels 3) or RGBA (channels 4) pixels, rows top row first.
// Returns an empty vector for a bad size or channel count.
Bytes encodePng(int width, int height, int channels, const std::uint8_t* pixels);

// Writes the bytes to the file; false when it cannot be written completely.
bool writeFile(const std::string& path, const Bytes& bytes);

}  // namespace image_writer
