// Welding a recorded soup into indexed parts: equal corners (bit for bit, but -0 equal to +0)
// become one vertex within a part, never across parts; parts come in the order their textures
// first appear, and every triangle keeps its corners and winding.
#include <gtest/gtest.h>

#include <vector>

#include "tools/mesh_capture/mesh.h"

namespace {

using mesh_capture::Vertex;

Vertex at(float x, float y, float nz = 1.0f) { return {{x, y, 0.0f}, {0.0f, 0.0f, nz}, {x, y}}; }
Vertex withNormalX(Vertex v, float nx) {
  v.normal[0] = nx;
  return v;
}

struct WeldCase {
  const char* what;
  std::vector<Vertex> corners;
  std::vector<GLuint> textures;
  std::vector<GLuint> partTextures;   // expected, in order
  std::vector<std::size_t> vertices;  // expected per part
};

TEST(Weld, EqualCornersBecomeOneVertexWithinAPart) {
  const Vertex a = at(0, 0), b = at(1, 0), c = at(0, 1), d = at(1, 1);
  const std::vector<WeldCase> cases = {
      {"two triangles sharing an edge", {a, b, c, b, d, c}, {7, 7}, {7}, {4}},
      {"the same triangle with another texture", {a, b, c, a, b, c}, {7, 9}, {7, 9}, {3, 3}},
      {"-0 and +0 are one value", {withNormalX(a, -0.0f), b, c, withNormalX(a, 0.0f), b, c}, {7, 7}, {7}, {3}},
      {"another normal is another vertex", {a, b, c, at(0, 0, -1), b, c}, {7, 7}, {7}, {4}},
      {"textures interleaved", {a, b, c, a, b, d, b, d, c}, {9, 0, 9}, {9, 0}, {4, 3}},
  };
  for (const WeldCase& wc : cases) {
    mesh_capture::TriangleSoup soup{wc.corners, wc.textures};
    const std::vector<mesh_capture::MeshPart> parts = mesh_capture::weldByTexture(soup);
    ASSERT_EQ(parts.size(), wc.partTextures.size()) << wc.what;
    std::vector<std::size_t> nextTriangle(parts.size(), 0);
    for (std::size_t p = 0; p < parts.size(); ++p) {
      EXPECT_EQ(parts[p].texture, wc.partTextures[p]) << wc.what;
      EXPECT_EQ(parts[p].vertices.size(), wc.vertices[p]) << wc.what;
    }
    // Each triangle, in soup order, is the next one of its texture's part, corner for corner.
    for (std::size_t t = 0; t < soup.textures.size(); ++t) {
      std::size_t p = 0;
      while (parts[p].texture != soup.textures[t]) ++p;
      const std::size_t n = nextTriangle[p]++;
      for (std::size_t k = 0; k < 3; ++k) {
        const Vertex& got = parts[p].vertices[parts[p].indices[n * 3 + k]];
        const Vertex& want = soup.corners[t * 3 + k];
        EXPECT_EQ(got.position[0], want.position[0]) << wc.what;
        EXPECT_EQ(got.position[1], want.position[1]) << wc.what;
        EXPECT_EQ(got.normal[2], want.normal[2]) << wc.what;
      }
    }
    for (std::size_t p = 0; p < parts.size(); ++p) EXPECT_EQ(parts[p].triangleCount(), nextTriangle[p]) << wc.what;
  }
}

// A part large enough that its table would have had to grow many times: every corner distinct
// except the shared ones, counted exactly.
TEST(Weld, LargeGridWeldsToItsPoints) {
  constexpr int n = 300;  // a 300 by 300 grid of squares, two triangles each
  mesh_capture::TriangleSoup soup;
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      for (const Vertex& v : {at(fx, fy), at(fx + 1, fy), at(fx, fy + 1), at(fx + 1, fy), at(fx + 1, fy + 1), at(fx, fy + 1)})
        soup.corners.push_back(v);
      soup.textures.insert(soup.textures.end(), {3, 3});
    }
  const auto parts = mesh_capture::weldByTexture(soup);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].vertices.size(), static_cast<std::size_t>((n + 1) * (n + 1)));
  EXPECT_EQ(parts[0].triangleCount(), static_cast<std::size_t>(2 * n * n));
}

}  // namespace
