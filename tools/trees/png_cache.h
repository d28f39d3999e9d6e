// The PNG files of textures already encoded in this run: the same few textures go into every
// export, and each is encoded once. Pictures made for one export (an impostor, a far level's
// leaves) would pile up over a long session, so only the most recently used are kept.
#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "tools/image_writer/image_writer.h"
#include "tools/mesh_capture/texture_readback.h"

namespace trees {

class PngCache {
 public:
  using Hash = std::uint64_t (*)(const mesh_capture::TextureImage&);

  // `hash` picks the bucket an image is looked up in; images are told apart by their size and
  // pixels, so two images that share a hash still get a PNG each.
  explicit PngCache(Hash hash = pixelHash, std::size_t keep = kKept);

  // The PNG of the image, encoded on first use (empty for an image stb cannot encode). It
  // stays valid until the next call, which may drop it.
  const image_writer::Bytes& png(const mesh_capture::TextureImage& image);

  std::size_t size() const { return size_; }

  // Enough for the demo's textures and a few exports' own pictures.
  static constexpr std::size_t kKept = 16;

  static std::uint64_t pixelHash(const mesh_capture::TextureImage& image);

 private:
  struct Entry {
    int width, height, channels;
    std::vector<std::uint8_t> pixels;
    image_writer::Bytes png;
    std::uint64_t lastUse = 0;
  };
  void dropLeastRecentlyUsed();

  Hash hash_;
  std::size_t keep_;
  std::size_t size_ = 0;
  std::uint64_t uses_ = 0;
  std::map<std::uint64_t, std::list<Entry>> buckets_;  // a list: the PNGs handed out stay put
};

}  // namespace trees
