#include "tools/trees/png_cache.h"

#include <functional>
#include <string_view>

namespace trees {

PngCache::PngCache(Hash hash) : hash_(hash) {}

std::uint64_t PngCache::pixelHash(const mesh_capture::TextureImage& image) {
  const std::string_view pixels(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size());
  return std::hash<std::string_view>{}(pixels);
}

const image_writer::Bytes& PngCache::png(const mesh_capture::TextureImage& image) {
  auto& bucket = buckets_[hash_(image)];
  for (const Entry& e : bucket)
    if (e.width == image.width && e.height == image.height && e.channels == image.channels &&
        e.pixels == image.pixels)
      return e.png;
  bucket.push_back({image.width, image.height, image.channels, image.pixels,
                    image_writer::encodePng(image.width, image.height, image.channels, image.pixels.data())});
  return bucket.back().png;
}

}  // namespace trees
