#include "tools/image_writer/image_writer.h"

#include <cstdio>
#include <limits>

// The encoder's functions stay private to this file, so a program may hold another copy.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace image_writer {
namespace {

void put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void put32(Bytes& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

bool validShape(int width, int height, int channels, const std::uint8_t* pixels, long long limit) {
  return pixels != nullptr && (channels == 3 || channels == 4) && width > 0 && height > 0 &&
         static_cast<long long>(width) * height * 4 < limit;
}

// Appends the pixels of one picture row as blue, green, red (and alpha).
void putRowBgr(Bytes& out, const std::uint8_t* row, int width, int channels) {
  for (int x = 0; x < width; ++x) {
    const std::uint8_t* p = row + static_cast<std::size_t>(x) * channels;
    out.push_back(p[2]);
    out.push_back(p[1]);
    out.push_back(p[0]);
    if (channels == 4) out.push_back(p[3]);
  }
}

// The 14-byte file header and the 40-byte info header, for a colour table of `colours` entries
// followed by `imageBytes` of pixel data.
void putBmpHeaders(Bytes& out, int width, int height, int bits, std::uint32_t compression, std::size_t colours,
                   std::size_t imageBytes) {
  const auto pixelOffset = static_cast<std::uint32_t>(14 + 40 + 4 * colours);
  out.push_back('B');
  out.push_back('M');
  put32(out, static_cast<std::uint32_t>(pixelOffset + imageBytes));
  put32(out, 0);  // reserved
  put32(out, pixelOffset);
  put32(out, 40);
  put32(out, static_cast<std::uint32_t>(width));
  put32(out, static_cast<std::uint32_t>(height));
  put16(out, 1);  // planes
  put16(out, static_cast<std::uint32_t>(bits));
  put32(out, compression);
  put32(out, static_cast<std::uint32_t>(imageBytes));
  put32(out, 2835);  // 72 dots per inch
  put32(out, 2835);
  put32(out, static_cast<std::uint32_t>(colours));  // colours used
  put32(out, 0);                                    // important colours
}

// Run-length coding of one row of indexes, from the decoder's position to a given end.
class RunLengthRow {
 public:
  RunLengthRow(Bytes& out, const std::uint8_t* row, int bits) : out_(out), row_(row), bits_(bits) {}

  // Codes pixels [from, to): encoded runs where at least 3 pixels repeat (at 4 bits: two
  // alternating indexes), absolute runs for 3 or more other pixels, short encoded runs for the
  // 1 or 2 pixels left between runs.
  void code(int from, int to) {
    int i = from;
    while (i < to) {
      const int repeat = repeatAt(i, to);
      if (repeat >= 3) {
        encoded(i, repeat);
        i += repeat;
        continue;
      }
      int j = i;
      while (j < to && j - i < 255 && repeatAt(j, to) < 3) ++j;
      if (j - i >= 3) {
        absolute(i, j - i);
      } else {
        for (int k = i; k < j; k += repeatAt(k, j)) encoded(k, repeatAt(k, j));
      }
      i = j;
    }
  }

 private:
  // How many pixels from `i` (at most 255) an encoded run can cover.
  int repeatAt(int i, int to) const {
    const int period = bits_ == 4 ? 2 : 1;
    int n = 1;
    while (i + n < to && n < 255 && row_[i + n] == row_[i + n % period]) ++n;
    return n;
  }

  void encoded(int i, int count) {
    out_.push_back(static_cast<std::uint8_t>(count));
    if (bits_ == 8) {
      out_.push_back(row_[i]);
    } else {
      const std::uint8_t second = count > 1 ? row_[i + 1] : 0;
      out_.push_back(static_cast<std::uint8_t>(row_[i] << 4 | second));
    }
  }

  void absolute(int i, int count) {
    out_.push_back(0);
    out_.push_back(static_cast<std::uint8_t>(count));
    const std::size_t start = out_.size();
    if (bits_ == 8) {
      out_.insert(out_.end(), row_ + i, row_ + i + count);
    } else {
      for (int k = 0; k < count; k += 2)
        out_.push_back(static_cast<std::uint8_t>(row_[i + k] << 4 | (k + 1 < count ? row_[i + k + 1] : 0)));
    }
    if ((out_.size() - start) % 2) out_.push_back(0);  // to a 16-bit boundary
  }

  Bytes& out_;
  const std::uint8_t* row_;
  int bits_;
};

// The run-length data of a picture of indexes (top row first), written bottom row first.
Bytes runLengthData(int width, int height, int bits, const std::uint8_t* indexes) {
  const auto fileRow = [&](int y) { return indexes + static_cast<std::size_t>(height - 1 - y) * width; };
  // One past the last pixel of file row y that is not index 0 (0 for a row of index 0 only).
  const auto rowEnd = [&](int y) {
    int end = width;
    while (end > 0 && fileRow(y)[end - 1] == 0) --end;
    return end;
  };
  Bytes out;
  int x = 0, y = 0;  // where the decoder stands
  for (;;) {
    int next = y;
    while (next < height && rowEnd(next) <= (next == y ? x : 0)) ++next;
    if (next == height) break;  // only index 0 left
    if (next > y) {
      int first = 0;
      while (fileRow(next)[first] == 0) ++first;
      const int dx = first - x, dy = next - y;
      // A delta (4 bytes) where it costs no more than the ends of line and leading run it saves.
      if (dx >= 0 && dx <= 255 && dy <= 255 && (dy >= 2 || first > 0)) {
        out.insert(out.end(), {0, 2, static_cast<std::uint8_t>(dx), static_cast<std::uint8_t>(dy)});
        x = first;
      } else {
        for (int k = 0; k < dy; ++k) out.insert(out.end(), {0, 0});
        x = 0;
      }
      y = next;
    }
    const int end = rowEnd(y);
    RunLengthRow(out, fileRow(y), bits).code(x, end);
    x = end;
  }
  out.insert(out.end(), {0, 1});
  return out;
}

}  // namespace

Bytes encodeBmp(int width, int height, int channels, const std::uint8_t* pixels,
                BmpOptions options) {
  if (!validShape(width, height, channels, pixels, std::numeric_limits<std::int32_t>::max() / 2)) {
    return {};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
  const std::size_t stride = (rowBytes + 3) / 4 * 4;
  const std::size_t imageBytes = stride * static_cast<std::size_t>(height);
  constexpr std::uint32_t kHeaders = 14 + 40;

  Bytes out;
  out.reserve(kHeaders + imageBytes);
  putBmpHeaders(out, width, options.topDown ? -height : height, channels * 8, 0 /* BI_RGB */, 0, imageBytes);

  for (int i = 0; i < height; ++i) {
    const int row = options.topDown ? i : height - 1 - i;
    putRowBgr(out, pixels + rowBytes * static_cast<std::size_t>(row), width, channels);
    out.insert(out.end(), stride - rowBytes, 0);
  }
  return out;
}

Bytes encodeRunLengthBmp(int width, int height, int bits, const std::uint8_t* indexes,
                         const std::vector<Rgb>& colours) {
  if ((bits != 4 && bits != 8) || indexes == nullptr || width <= 0 || height <= 0 ||
      static_cast<long long>(width) * height > std::numeric_limits<std::int32_t>::max() / 4 || colours.empty() ||
      colours.size() > (1u << bits)) {
    return {};
  }
  const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  for (std::size_t i = 0; i < count; ++i)
    if (indexes[i] >> bits) return {};
  return runLengthBmpFile(width, height, bits, colours, runLengthData(width, height, bits, indexes));
}

Bytes runLengthBmpFile(int width, int height, int bits, const std::vector<Rgb>& colours, const Bytes& data) {
  Bytes out;
  putBmpHeaders(out, width, height, bits, bits == 4 ? 2 /* BI_RLE4 */ : 1 /* BI_RLE8 */, colours.size(), data.size());
  for (const Rgb& c : colours) out.insert(out.end(), {c[2], c[1], c[0], 0});
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

Bytes encodeTga(int width, int height, int channels, const std::uint8_t* pixels,
                TgaOptions options) {
  if (!validShape(width, height, channels, pixels, std::numeric_limits<std::int32_t>::max()) ||
      width > 0xFFFF || height > 0xFFFF) {
    return {};
  }
  const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
  Bytes out;
  out.reserve(18 + rowBytes * static_cast<std::size_t>(height));
  const std::uint8_t header[12] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  out.insert(out.end(), header, header + 12);
  put16(out, static_cast<std::uint32_t>(width));
  put16(out, static_cast<std::uint32_t>(height));
  out.push_back(static_cast<std::uint8_t>(channels * 8));
  const std::uint8_t alphaBits = channels == 4 ? 8 : 0;
  out.push_back(static_cast<std::uint8_t>(alphaBits | (options.topLeftOrigin ? 0x20 : 0)));
  for (int i = 0; i < height; ++i) {
    const int row = options.topLeftOrigin ? i : height - 1 - i;
    putRowBgr(out, pixels + rowBytes * static_cast<std::size_t>(row), width, channels);
  }
  return out;
}

Bytes encodePng(int width, int height, int channels, const std::uint8_t* pixels) {
  if (!validShape(width, height, channels, pixels, std::numeric_limits<std::int32_t>::max() / 2)) {
    return {};
  }
  Bytes out;
  const auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<Bytes*>(context);
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes->insert(bytes->end(), first, first + size);
  };
  if (!stbi_write_png_to_func(append, &out, width, height, channels, pixels, width * channels)) {
    return {};
  }
  return out;
}

bool writeFile(const std::string& path, const Bytes& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace image_writer
