// The PNG files of textures already encoded in this run: the same few textures go into every
// export, and each is encoded once.
#pragma once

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
  explicit PngCache(Hash hash = pixelHash);

  // The PNG of the image, encoded on first use (empty for an image stb cannot encode); it
  // lives as long as the cache.
  const image_writer::Bytes& png(const mesh_capture::TextureImage& image);

  static std::uint64_t pixelHash(const mesh_capture::TextureImage& image);

 private:
  struct Entry {
    int width, height, channels;
    std::vector<std::uint8_t> pixels;
    image_writer::Bytes png;
  };
  Hash hash_;
  std::map<std::uint64_t, std::list<Entry>> buckets_;  // a list: the PNGs handed out stay put
};

}  // namespace trees
