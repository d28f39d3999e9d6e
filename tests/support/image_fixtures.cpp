/*
 * Assembles BMP, cursor and TGA data byte by byte and writes it to a per-process temporary folder.
 * The BMP and cursor builders start from zero-filled headers, patch little-endian fields into them
 * by offset and append colour tables and padded rows. Sizes and offsets come from buffer lengths
 * at that moment, so the order of appends matters. withField then overwrites single fields, and
 * writeFile stores the result.
 */
#include "tests/support/image_fixtures.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fixtures {

namespace {

// One folder per test process, removed when the process ends.
struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    path = std::filesystem::temp_directory_path() / ("image-fixtures-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

// Rows one after another, each padded with zeros to a multiple of 4 bytes.
Bytes paddedRows(const std::vector<Bytes>& rows) {
  Bytes out;
  for (const Bytes& row : rows) {
    out += row;
    // A 5-byte row has stride 8, so 3 zeros are added; the row's own size is subtracted because it
    // is already in out.
    out.resize(out.size() + bmpStride(row.size()) - row.size(), 0);
  }
  return out;
}

}  // namespace

std::string tempPath(const std::string& name) {
  // The folder is made on the first call and removed when static objects are destroyed, so its
  // files last for the whole run.
  static const TempFolder folder;
  return (folder.path / name).string();
}

std::string writeFile(const std::string& name, const Bytes& bytes) {
  const std::string path = tempPath(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

Bytes& operator+=(Bytes& bytes, const Bytes& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
  return bytes;
}

Bytes operator+(Bytes bytes, const Bytes& more) { return bytes += more; }

void putLe16(Bytes& bytes, std::size_t at, std::uint16_t value) {
  // at() throws when the field lies outside the buffer, so callers must size it first.
  bytes.at(at) = static_cast<std::uint8_t>(value);
  bytes.at(at + 1) = static_cast<std::uint8_t>(value >> 8);
}

void putLe32(Bytes& bytes, std::size_t at, std::uint32_t value) {
  putLe16(bytes, at, static_cast<std::uint16_t>(value));
  putLe16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

Bytes withField(Bytes bytes, const FieldChange& change) {
  if (change.word)
    putLe16(bytes, change.at, static_cast<std::uint16_t>(change.value));
  else
    putLe32(bytes, change.at, change.value);
  return bytes;
}

// Rounds up to a multiple of 4: 5 gives 8, 8 stays 8 and 0 stays 0.
std::size_t bmpStride(std::size_t rowBytes) { return (rowBytes + 3) / 4 * 4; }

Bytes bmpFile(const BmpLayout& layout, const std::vector<Bytes>& rows) {
  const bool core = layout.infoSize == 12;
  // Only a 40-byte header needs 12 extra bytes for the masks; with a longer one, offset 54 already
  // lies inside the header.
  const bool masksAfterHeader = layout.compression == BI_BITFIELDS && layout.infoSize == 40;
  Bytes file(14 + layout.infoSize + (masksAfterHeader ? 12 : 0), 0);
  file[0] = 'B';
  file[1] = 'M';
  putLe32(file, kBmpInfoSize, layout.infoSize);
  // The core header keeps 16-bit dimensions and has no compression or colour-count field.
  if (core) {
    putLe16(file, 18, static_cast<std::uint16_t>(layout.width));
    putLe16(file, 20, static_cast<std::uint16_t>(layout.height));
    putLe16(file, 22, 1);
    putLe16(file, 24, layout.bitsPerPixel);
  } else {
    putLe32(file, kBmpWidth, static_cast<std::uint32_t>(layout.width));
    putLe32(file, kBmpHeight, static_cast<std::uint32_t>(layout.height));
    putLe16(file, kBmpPlanes, 1);
    putLe16(file, kBmpBitCount, layout.bitsPerPixel);
    putLe32(file, kBmpCompression, layout.compression);
    putLe32(file, kBmpClrUsed, static_cast<std::uint32_t>(layout.colors.size()));
    if (layout.compression == BI_BITFIELDS)
      for (int i = 0; i < 3; ++i) putLe32(file, kBmpMasks + 4 * i, layout.masks[i]);
  }
  for (const RGBQUAD& c : layout.colors) {
    file.insert(file.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed});
    if (!core) file.push_back(c.rgbReserved);
  }
  file.resize(file.size() + layout.gapBeforePixels, 0xEE);
  // Must follow the table and gap and precede the rows, since the file's length is the pixel
  // offset here: two colours after a 40-byte header and no gap give 14 + 40 + 8 = 62.
  putLe32(file, kBmpOffBits, static_cast<std::uint32_t>(file.size()));
  file += paddedRows(rows);
  putLe32(file, 2, static_cast<std::uint32_t>(file.size()));
  return file;
}

Bytes cursorFile(std::uint16_t type, const std::vector<CursorPicture>& pictures) {
  // Pictures are built first because the directory entries need their sizes.
  std::vector<Bytes> images;
  for (const CursorPicture& p : pictures) {
    Bytes image(40, 0);
    putLe32(image, 0, 40);
    putLe32(image, 4, static_cast<std::uint32_t>(p.width));
    putLe32(image, 8, static_cast<std::uint32_t>(p.height * 2));
    putLe16(image, 12, 1);
    putLe16(image, 14, p.bitsPerPixel);
    putLe32(image, 32, static_cast<std::uint32_t>(p.colors.size()));
    for (const RGBQUAD& c : p.colors) image.insert(image.end(), {c.rgbBlue, c.rgbGreen, c.rgbRed, 0});
    image += paddedRows(p.xorRows);
    image += paddedRows(p.andRows);
    images.push_back(std::move(image));
  }
  Bytes file(6 + 16 * pictures.size(), 0);
  putLe16(file, 2, type);
  putLe16(file, 4, static_cast<std::uint16_t>(pictures.size()));
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const CursorPicture& p = pictures[i];
    const std::size_t entry = 6 + 16 * i;
    file[entry] = static_cast<std::uint8_t>(p.width);  // 0 stands for 256
    file[entry + 1] = static_cast<std::uint8_t>(p.height);
    putLe16(file, entry + 4, static_cast<std::uint16_t>(p.hotX));
    putLe16(file, entry + 6, static_cast<std::uint16_t>(p.hotY));
    putLe32(file, entry + 8, static_cast<std::uint32_t>(images[i].size()));
    // Taken before the picture is appended, so the current length is its start: with two pictures
    // the first begins at 6 + 32 = 38.
    putLe32(file, entry + 12, static_cast<std::uint32_t>(file.size()));
    file += images[i];
  }
  return file;
}

Bytes tgaHeader(std::uint8_t imageType, std::uint16_t width, std::uint16_t height, std::uint8_t bits,
                std::uint8_t descriptor) {
  Bytes header(18, 0);
  header[2] = imageType;
  // Width and height are split low byte first: 300 is stored as 44, 1.
  header[12] = static_cast<std::uint8_t>(width);
  header[13] = static_cast<std::uint8_t>(width >> 8);
  header[14] = static_cast<std::uint8_t>(height);
  header[15] = static_cast<std::uint8_t>(height >> 8);
  header[16] = bits;
  header[17] = descriptor;
  return header;
}

}  // namespace fixtures
