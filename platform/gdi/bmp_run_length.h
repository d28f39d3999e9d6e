// Expanding the run-length pixel data of BI_RLE8 and BI_RLE4 bitmaps into plain DIB rows.
//
// The data is a series of two-byte codes, read from the bottom row up:
//   n, v      (n >= 1) an encoded run: n pixels of index v (8 bits), or alternately the high
//             and the low nibble of v (4 bits)
//   0, 0      end of line: on to the start of the next row up
//   0, 1      end of bitmap
//   0, 2, dx, dy   delta: dx pixels right and dy rows up
//   0, n      (n >= 3) an absolute run: n indexes follow, one byte each (8 bits) or two to a
//             byte, high nibble first (4 bits), padded to an even number of bytes
// Pixels that no code sets keep index 0.
#pragma once

#include <cstdint>
#include <span>

namespace platform::gdi {

// Expands `data` into `pixels`, `height` rows of `stride` bytes with the bottom row first (a
// bottom-up DIB), which the caller has filled with zeros. `bitsPerPixel` is 8 or 4.
//
// Fails, having written only inside `pixels`, when the data ends before its end-of-bitmap code
// or a code is cut short, and when a run, absolute run, delta or end of line would go past the
// right edge or past the last row. After the last row's end of line only end of bitmap may come.
bool expandRunLength(std::span<const std::uint8_t> data, int bitsPerPixel, int width, int height, std::size_t stride,
                     std::span<std::uint8_t> pixels);

}  // namespace platform::gdi
