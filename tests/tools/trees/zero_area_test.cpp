// Triangles of zero area are told apart exactly and left out of the soup, the others kept in
// their order with their textures.
#include <gtest/gtest.h>

#include "tools/mesh_capture/zero_area.h"

namespace {

using mesh_capture::Vertex;

Vertex at(float x, float y, float z) { return Vertex{{x, y, z}, {0, 0, 1}, {0, 0}}; }

struct Case {
  const char* what;
  Vertex a, b, c;
  bool zero;
};

// The rows expected to be zero come first, so the drop test below keeps the last three. The sliver
// and the tiny triangle rule out a tolerance: the tiny one's doubled area is about 1e-12, yet it
// must stay.
const Case kCases[] = {
    {"first two corners equal", at(1, 2, 3), at(1, 2, 3), at(0, 5, 1), true},
    {"first and last equal", at(1, 2, 3), at(0, 5, 1), at(1, 2, 3), true},
    {"all three equal", at(4, 4, 4), at(4, 4, 4), at(4, 4, 4), true},
    {"distinct on one line", at(0, 0, 0), at(1, 2, 3), at(2, 4, 6), true},
    {"a sliver one float step off the line", at(0, 0, 0), at(1, 2, 3), at(2, 4, 6.0000005f), false},
    {"a tiny triangle", at(0, 0, 0), at(1e-6f, 0, 0), at(0, 1e-6f, 0), false},
    {"an ordinary triangle", at(0, 0, 0), at(1, 0, 0), at(0, 1, 0), false},
};

TEST(ZeroArea, TellsTrianglesThatCoverNothing) {
  for (const Case& c : kCases) EXPECT_EQ(mesh_capture::hasZeroArea(c.a, c.b, c.c), c.zero) << c.what;
}

TEST(ZeroArea, DropKeepsTheOthersInOrderWithTheirTextures) {
  mesh_capture::TriangleSoup soup;
  std::vector<GLuint> kept;
  // Textures count up from 1 in table order, so a texture minus 1 is the index of its row; the
  // kept ones are 5, 6 and 7.
  GLuint texture = 1;
  for (const Case& c : kCases) {
    soup.corners.insert(soup.corners.end(), {c.a, c.b, c.c});
    soup.textures.push_back(texture);
    if (!c.zero) kept.push_back(texture);
    ++texture;
  }
  EXPECT_EQ(mesh_capture::dropZeroAreaTriangles(soup), 4u);
  EXPECT_EQ(soup.textures, kept);
  ASSERT_EQ(soup.corners.size(), kept.size() * 3);
  for (std::size_t t = 0; t < kept.size(); ++t) {
    const Case& c = kCases[kept[t] - 1];
    // These two coordinates together tell the three kept rows apart: the last corner's z singles
    // out the sliver, the second corner's x the tiny triangle.
    EXPECT_EQ(soup.corners[t * 3 + 2].position[2], c.c.position[2]);
    EXPECT_EQ(soup.corners[t * 3 + 1].position[0], c.b.position[0]);
  }
}

}  // namespace
