#include "platform/gdi/bmp_run_length.h"

namespace platform::gdi {
namespace {

// Where the next pixel goes, and the one place that writes it.
class PixelWriter {
 public:
  PixelWriter(int bitsPerPixel, int width, int height, std::size_t stride, std::span<std::uint8_t> pixels)
      : bits_(bitsPerPixel), width_(width), height_(height), stride_(stride), pixels_(pixels) {}

  // True when `count` more pixels fit on the current row, which must be one of the picture's.
  bool fits(int count) const { return y_ < height_ && count <= width_ - x_; }

  // Sets the next pixel (the caller has checked that it fits) and steps past it.
  void put(std::uint8_t index) {
    std::uint8_t* row = pixels_.data() + static_cast<std::size_t>(y_) * stride_;
    if (bits_ == 8) {
      row[x_] = index;
    } else {
      std::uint8_t& pair = row[x_ / 2];
      pair = x_ % 2 ? static_cast<std::uint8_t>((pair & 0xF0) | (index & 0x0F))
                    : static_cast<std::uint8_t>((pair & 0x0F) | (index << 4));
    }
    ++x_;
  }

  bool endOfLine() {
    if (y_ >= height_) return false;
    x_ = 0;
    ++y_;
    return true;
  }

  // A delta must land on a row of the picture, at most at its right edge.
  bool move(int dx, int dy) {
    if (dx > width_ - x_ || dy >= height_ - y_) return false;
    x_ += dx;
    y_ += dy;
    return true;
  }

 private:
  int bits_, width_, height_;
  std::size_t stride_;
  std::span<std::uint8_t> pixels_;
  int x_ = 0, y_ = 0;
};

// Index `i` of a run: a byte of its own at 8 bits, the high then the low nibble at 4 bits.
std::uint8_t indexAt(const std::uint8_t* bytes, int i, int bits) {
  if (bits == 8) return bytes[i];
  const std::uint8_t pair = bytes[i / 2];
  return static_cast<std::uint8_t>(i % 2 ? pair & 0x0F : pair >> 4);
}

}  // namespace

bool expandRunLength(std::span<const std::uint8_t> data, int bitsPerPixel, int width, int height, std::size_t stride,
                     std::span<std::uint8_t> pixels) {
  if ((bitsPerPixel != 8 && bitsPerPixel != 4) || width < 1 || height < 1 ||
      stride * 8 < static_cast<std::size_t>(width) * bitsPerPixel ||
      pixels.size() / stride < static_cast<std::size_t>(height))
    return false;
  PixelWriter writer(bitsPerPixel, width, height, stride, pixels);
  std::size_t at = 0;
  const auto left = [&] { return data.size() - at; };
  for (;;) {
    if (left() < 2) return false;
    const int count = data[at], second = data[at + 1];
    at += 2;
    if (count > 0) {  // encoded run: `second` holds the index, or two alternating indexes
      if (!writer.fits(count)) return false;
      const auto value = static_cast<std::uint8_t>(second);
      for (int i = 0; i < count; ++i) writer.put(indexAt(&value, bitsPerPixel == 8 ? 0 : i % 2, bitsPerPixel));
    } else if (second == 0) {
      if (!writer.endOfLine()) return false;
    } else if (second == 1) {
      return true;
    } else if (second == 2) {
      if (left() < 2 || !writer.move(data[at], data[at + 1])) return false;
      at += 2;
    } else {  // absolute run of `second` indexes, padded to a 16-bit boundary
      const std::size_t bytes = bitsPerPixel == 8 ? second : (second + 1) / 2;
      const std::size_t padded = (bytes + 1) / 2 * 2;
      if (left() < padded || !writer.fits(second)) return false;
      for (int i = 0; i < second; ++i) writer.put(indexAt(data.data() + at, i, bitsPerPixel));
      at += padded;
    }
  }
}

}  // namespace platform::gdi
