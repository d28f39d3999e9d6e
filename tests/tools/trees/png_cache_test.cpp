// The PNG cache tells textures apart by their pixels, not by their hash alone.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include "tools/trees/png_cache.h"

namespace {

mesh_capture::TextureImage image(std::uint8_t shade) {
  mesh_capture::TextureImage t;
  t.width = 2;
  t.height = 1;
  t.channels = 3;
  t.pixels = {shade, 1, 2, 3, 4, shade};
  return t;
}

std::vector<std::uint8_t> decoded(const image_writer::Bytes& png) {
  int w = 0, h = 0, n = 0;
  stbi_uc* pixels = stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &n, 0);
  std::vector<std::uint8_t> out;
  if (pixels) out.assign(pixels, pixels + static_cast<std::size_t>(w) * h * n);
  stbi_image_free(pixels);
  return out;
}

TEST(PngCache, ImagesSharingAHashKeepTheirOwnPixels) {
  trees::PngCache cache([](const mesh_capture::TextureImage&) -> std::uint64_t { return 7; });
  const auto dark = image(10), light = image(200);
  EXPECT_EQ(decoded(cache.png(dark)), dark.pixels);
  EXPECT_EQ(decoded(cache.png(light)), light.pixels);
  // Asked again, each comes from the cache as the very same bytes.
  EXPECT_EQ(&cache.png(dark), &cache.png(image(10)));
  EXPECT_EQ(decoded(cache.png(dark)), dark.pixels);
}

// Over a long session only the most recently used pictures are kept: the demo's textures,
// used by every export, stay; pictures of earlier exports go.
TEST(PngCache, KeepsOnlyTheMostRecentlyUsed) {
  trees::PngCache cache(trees::PngCache::pixelHash, 3);
  const auto bark = image(1);
  const image_writer::Bytes* first = &cache.png(bark);
  for (std::uint8_t shade = 100; shade < 110; ++shade) {
    EXPECT_EQ(decoded(cache.png(image(shade))), image(shade).pixels);
    EXPECT_EQ(&cache.png(bark), first) << "the texture in use was dropped";
    EXPECT_LE(cache.size(), 3u);
  }
  EXPECT_EQ(cache.size(), 3u);
}

}  // namespace
