// Leaving out the thinnest wood: whole pieces go, least surface first, until the bark fits;
// the pieces kept and the other parts are exactly as they were.
#include "tools/trees/wood_thinning.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace {

using trees::Model;

// A square piece of side `size` at height `y`: two triangles sharing two corners.
void addSquare(mesh_capture::MeshPart& part, float size, float y) {
  const auto base = static_cast<std::uint32_t>(part.vertices.size());
  const float corners[4][2] = {{0, 0}, {size, 0}, {size, size}, {0, size}};
  for (const auto& c : corners) part.vertices.push_back({{c[0], y, c[1]}, {0, 1, 0}, {c[0], c[1]}});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) part.indices.push_back(base + i);
}

// Bark of three pieces (sides 3, 1 and 2, so 9, 1 and 4 in surface) and one leaf card.
Model tree() {
  Model m;
  m.parts.resize(2);
  m.materials.resize(2);
  m.materials[0].name = "bark";
  m.materials[1].name = "foliage";
  addSquare(m.parts[0], 3.0f, 0.0f);
  addSquare(m.parts[0], 1.0f, 10.0f);
  addSquare(m.parts[0], 2.0f, 20.0f);
  addSquare(m.parts[1], 0.5f, 30.0f);
  return m;
}

// The heights of the bark's pieces, from its triangles' corners.
std::set<float> pieceHeights(const mesh_capture::MeshPart& part) {
  std::set<float> heights;
  for (std::uint32_t i : part.indices) heights.insert(part.vertices.at(i).position[1]);
  return heights;
}

TEST(WoodThinning, ThePiecesOfLeastSurfaceGoFirstAndTheRestStaysAsItWas) {
  struct Case {
    std::size_t budget;
    std::size_t left;
    std::set<float> kept;
  } cases[] = {
      {6, 6, {0.0f, 10.0f, 20.0f}},  // within the budget: nothing goes
      {5, 4, {0.0f, 20.0f}},         // the smallest piece goes, though one triangle would do
      {3, 2, {0.0f}},
      {0, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("budget " + std::to_string(c.budget));
    const Model before = tree();
    Model m = before;
    EXPECT_EQ(trees::thinWood(m, c.budget), c.left);
    EXPECT_EQ(m.parts[0].triangleCount(), c.left);
    EXPECT_EQ(pieceHeights(m.parts[0]), c.kept);
    // Only the corners of kept triangles remain, and each kept triangle is one of the earlier.
    EXPECT_EQ(m.parts[0].vertices.size(), 4 * c.kept.size());
    std::set<std::tuple<float, float, float>> earlier;
    for (const auto& v : before.parts[0].vertices) earlier.insert({v.position[0], v.position[1], v.position[2]});
    for (const auto& v : m.parts[0].vertices) EXPECT_TRUE(earlier.count({v.position[0], v.position[1], v.position[2]}));
    // The leaves are untouched.
    EXPECT_EQ(m.parts[1].vertices.size(), before.parts[1].vertices.size());
    EXPECT_EQ(m.parts[1].indices, before.parts[1].indices);
  }
}

// Pieces touching at one corner are one piece, and go together.
TEST(WoodThinning, PiecesJoinedAtACornerGoTogether) {
  Model m = tree();
  addSquare(m.parts[0], 1.0f, 0.0f);  // shares the corner at the origin with the piece of side 3
  // Apart, the two small squares would go and the pieces at 0 and 20 stay.
  EXPECT_EQ(trees::thinWood(m, 4), 4u);
  EXPECT_EQ(pieceHeights(m.parts[0]), (std::set<float>{0.0f}));
}

}  // namespace
