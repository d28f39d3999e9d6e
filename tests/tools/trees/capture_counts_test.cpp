// What the capture records from the demo's lists: the counts the generators imply, GL's
// winding agreeing with the normals the generators give, and where the trees stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/tools/trees/export_fixture.h"

namespace {

using export_test::capture;
using trees::Model;

class CaptureCounts : public DemoWindowTest {};

const mesh_capture::MeshPart* partNamed(const Model& model, const std::string& name) {
  for (std::size_t i = 0; i < model.parts.size(); ++i)
    if (model.materials[i].name == name) return &model.parts[i];
  return nullptr;
}

std::size_t trianglesOf(const Model& model, const std::string& name) {
  const auto* part = partNamed(model, name);
  return part ? part->triangleCount() : 0;
}

// A cone strip of 10 segments: 11 steps of 4 vertices, 21 quads, 42 triangles.
constexpr std::size_t kConeTriangles = 42;
// A branch's pointed tip is such a strip whose 22 top corners are all the apex: one triangle
// of each quad has two equal corners there, covers nothing and is left out.
constexpr std::size_t kTipZeroArea = 21;

std::size_t staticBranches(std::size_t p) { return p + p * p + p * p * p + p * p * p * p; }
// The trunk, and for every branch its body and its tip.
std::size_t staticStrips(std::size_t p) { return 1 + 2 * staticBranches(p); }

TEST_F(CaptureCounts, StaticTreesHaveTheirStripsAndCardsAsTriangles) {
  const std::size_t pieces[] = {3, 4, 5};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const Model model = capture(export_test::staticTree(i));
    const std::size_t p = pieces[i];
    ASSERT_EQ(model.parts.size(), 2u);
    EXPECT_EQ(model.zeroAreaTriangles, staticBranches(p) * kTipZeroArea);
    EXPECT_EQ(trianglesOf(model, "bark"), staticStrips(p) * kConeTriangles - staticBranches(p) * kTipZeroArea);
    // Every card is one quad: two triangles on four shared vertices.
    EXPECT_EQ(trianglesOf(model, "foliage"), (p * p * p + p * p * p * p) * 2);
    EXPECT_EQ(partNamed(model, "foliage")->vertices.size(), (p * p * p + p * p * p * p) * 4);
  }
  // The three-piece and the five-piece tree: 241 and 1561 strips, 10 122 and 65 562 triangles
  // drawn, of which 2 520 and 16 380 cover nothing.
  EXPECT_EQ(trianglesOf(capture(export_test::staticTree(0)), "bark"), 10'122u - 2'520u);
  EXPECT_EQ(trianglesOf(capture(export_test::staticTree(2)), "bark"), 65'562u - 16'380u);
}

TEST_F(CaptureCounts, FractalTreesHave81ClustersOf8LeavesOn121Branches) {
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const Model model = capture(export_test::fractalTree(i));
    ASSERT_EQ(model.parts.size(), 2u);
    EXPECT_EQ(trianglesOf(model, "foliage"), 81u * 8 * 2);
    EXPECT_EQ(trianglesOf(model, "bark"), (40u + 81u) * kConeTriangles);
    EXPECT_EQ(model.zeroAreaTriangles, 0u);  // no corner of theirs is drawn twice
  }
}

TEST_F(CaptureCounts, SceneIsFloorPlusTheChosenTrees) {
  const Model s = capture(export_test::scene(1, 3));
  const Model tree = capture(export_test::staticTree(1));
  const Model fractal = capture(export_test::fractalTree(3));
  EXPECT_EQ(trianglesOf(s, "floor"), 2u);
  EXPECT_EQ(partNamed(s, "floor")->vertices.size(), 4u);
  EXPECT_EQ(trianglesOf(s, "bark"), trianglesOf(tree, "bark") + trianglesOf(fractal, "bark"));
  EXPECT_EQ(trianglesOf(s, "foliage"), trianglesOf(tree, "foliage") + trianglesOf(fractal, "foliage"));
}

// Twice the signed area vector of a triangle in the order GL emitted its corners.
void windingNormal(const mesh_capture::MeshPart& part, std::size_t t, double n[3], double& area) {
  const auto& a = part.vertices[part.indices[t * 3]].position;
  const auto& b = part.vertices[part.indices[t * 3 + 1]].position;
  const auto& c = part.vertices[part.indices[t * 3 + 2]].position;
  const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  n[0] = u[1] * v[2] - u[2] * v[1];
  n[1] = u[2] * v[0] - u[0] * v[2];
  n[2] = u[0] * v[1] - u[1] * v[0];
  area = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
}

// The generators give every face a normal on its front side (counter-clockwise), so GL's own
// split of strips and quads into triangles must keep every triangle turning the same way as
// its normals; a flipped or reordered split shows as triangles facing against them.
TEST_F(CaptureCounts, EveryTriangleTurnsTowardsItsNormals) {
  std::vector<trees::Subject> all;
  for (int i = 0; i < 3; ++i) all.push_back(export_test::staticTree(i));
  for (int i = 0; i < 5; ++i) all.push_back(export_test::fractalTree(i));
  all.push_back(export_test::scene(0, 0));
  for (const auto& options : all) {
    const Model model = capture(options);
    std::size_t facing = 0, against = 0;
    for (const auto& part : model.parts)
      for (std::size_t t = 0; t < part.triangleCount(); ++t) {
        double n[3], area;
        windingNormal(part, t, n, area);
        // None covers nothing: those are left out.
        ASSERT_GT(area, 0.0);
        const auto& vn = part.vertices[part.indices[t * 3]].normal;
        const double d = (n[0] * vn[0] + n[1] * vn[1] + n[2] * vn[2]) / area;
        (d > 0 ? facing : against) += 1;
      }
    EXPECT_GT(facing, 1000u);
    EXPECT_EQ(against, 0u);
  }
}

TEST_F(CaptureCounts, NormalsAreUnitLength) {
  const Model model = capture(export_test::scene(2, 4));
  for (const auto& part : model.parts)
    for (const auto& v : part.vertices) {
      const double len = std::sqrt(v.normal[0] * v.normal[0] + v.normal[1] * v.normal[1] +
                                   v.normal[2] * v.normal[2]);
      ASSERT_NEAR(len, 1.0, 1e-5);
    }
}

struct Bounds {
  float lo[3] = {1e30f, 1e30f, 1e30f};
  float hi[3] = {-1e30f, -1e30f, -1e30f};
};

Bounds boundsOf(const Model& model) {
  Bounds b;
  for (const auto& part : model.parts)
    for (const auto& v : part.vertices)
      for (int i = 0; i < 3; ++i) {
        b.lo[i] = std::min(b.lo[i], v.position[i]);
        b.hi[i] = std::max(b.hi[i], v.position[i]);
      }
  return b;
}

// Static trees stand on y = 0 and rise to the trunk height plus the branches; the fractal
// trees keep the demo's raise: the trunk's foot (y = -1 in the list) lands at 2.7 - 3.
TEST_F(CaptureCounts, TreesStandAtTheOriginWithTheDemosTurnAndScale) {
  const float heights[] = {3.25f, 3.6f, 4.2f};
  for (int i = 0; i < 3; ++i) {
    const Bounds b = boundsOf(capture(export_test::staticTree(i)));
    // GL turns by cos 90 degrees in float, about -4e-8, not 0: the foot lies within 1e-6.
    EXPECT_NEAR(b.lo[1], 0.0f, 1e-6f);
    EXPECT_GT(b.hi[1], heights[i]);
    EXPECT_NEAR((b.lo[0] + b.hi[0]) / 2, 0.0f, 1.5f);
  }
  for (int i = 0; i < 5; ++i) {
    const Bounds b = boundsOf(capture(export_test::fractalTree(i)));
    EXPECT_NEAR(b.lo[1], -0.3f, 1e-5f);
    EXPECT_GT(b.hi[1], 2.7f);
  }
  const Bounds s = boundsOf(capture(export_test::scene(0, 0)));
  EXPECT_FLOAT_EQ(s.lo[0], -10.0f);
  EXPECT_FLOAT_EQ(s.hi[0], 10.0f);
  EXPECT_FLOAT_EQ(s.lo[2], -10.0f);
  EXPECT_FLOAT_EQ(s.hi[2], 10.0f);
}

TEST_F(CaptureCounts, MaterialsFollowTheirTextures) {
  const Model model = capture(export_test::scene(0, 0));
  ASSERT_EQ(model.materials.size(), 3u);
  for (const auto& m : model.materials) {
    SCOPED_TRACE(m.name);
    EXPECT_TRUE(m.hasImage);
    if (m.name == "foliage") {
      EXPECT_TRUE(m.alphaMask);
      EXPECT_TRUE(m.doubleSided);
      EXPECT_FLOAT_EQ(m.alphaCutoff, 102.5f / 255.0f);
      EXPECT_EQ(m.image.channels, 4);
    } else {
      EXPECT_TRUE(m.name == "bark" || m.name == "floor");
      EXPECT_FALSE(m.alphaMask);
      EXPECT_FALSE(m.doubleSided);
      EXPECT_EQ(m.image.channels, 3);
    }
  }
}

// Recording leaves the textures as they were: a frame drawn after it is the frame before.
TEST_F(CaptureCounts, RecordingLeavesTheDemosPictureUnchanged) {
  const Frame before = runPass();
  capture(export_test::scene(0, 0));
  const Frame after = runPass();
  EXPECT_TRUE(differingPixels(before, after).empty());
}

}  // namespace
