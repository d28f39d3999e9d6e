/*
 * Encoded PNGs are kept in buckets by hash, and a hit needs equal size, channels and pixels as
 * well. A counter raised on each png() call stamps the entry used, and the entry with the lowest
 * stamp goes when the cache is full.
 */
#include "tools/trees/png_cache.h"

#include <functional>
#include <string_view>

namespace trees {

PngCache::PngCache(Hash hash, std::size_t keep) : hash_(hash), keep_(keep < 1 ? 1 : keep) {}

std::uint64_t PngCache::pixelHash(const mesh_capture::TextureImage& image) {
  const std::string_view pixels(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size());
  return std::hash<std::string_view>{}(pixels);
}

const image_writer::Bytes& PngCache::png(const mesh_capture::TextureImage& image) {
  ++uses_;
  const std::uint64_t key = hash_(image);
  for (Entry& e : buckets_[key])
    if (e.width == image.width && e.height == image.height && e.channels == image.channels &&
        e.pixels == image.pixels) {
      e.lastUse = uses_;
      return e.png;
    }
  // Room is made before the new entry goes in, so the entry about to be returned cannot be the one
  // dropped.
  if (size_ >= keep_) dropLeastRecentlyUsed();
  // Looked up again, since the drop may have erased this very bucket.
  auto& bucket = buckets_[key];
  bucket.push_back({image.width, image.height, image.channels, image.pixels,
                    image_writer::encodePng(image.width, image.height, image.channels, image.pixels.data()), uses_});
  ++size_;
  return bucket.back().png;
}

void PngCache::dropLeastRecentlyUsed() {
  auto oldestBucket = buckets_.end();
  std::list<Entry>::iterator oldest;
  for (auto b = buckets_.begin(); b != buckets_.end(); ++b)
    for (auto e = b->second.begin(); e != b->second.end(); ++e)
      if (oldestBucket == buckets_.end() || e->lastUse < oldest->lastUse) oldestBucket = b, oldest = e;
  if (oldestBucket == buckets_.end()) return;
  oldestBucket->second.erase(oldest);
  if (oldestBucket->second.empty()) buckets_.erase(oldestBucket);
  --size_;
}

}  // namespace trees
