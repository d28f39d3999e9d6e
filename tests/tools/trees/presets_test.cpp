// Each preset is the very tree the exporter writes for the demo's tree of that name, built
// the way the workshop builds it (its own lists, made again from the parameters).
#include <gtest/gtest.h>

#include "tests/tools/trees/export_fixture.h"
#include "tools/trees/writers.h"
#include "tools/trees/building.h"
#include "tools/trees/capture.h"
#include "tools/trees/presets.h"
#include "tools/trees/triangle_estimate.h"
#include "tools/trees/subject.h"

namespace {

class Presets : public DemoWindowTest {};

image_writer::Bytes glbOf(const trees::Model& model) {
  image_writer::Bytes bytes;
  std::string error;
  EXPECT_TRUE(trees::encodeGlb(model, bytes, error)) << error;
  return bytes;
}

TEST_F(Presets, EachIsTheExportersDemoTree) {
  const auto& all = trees::presets();
  ASSERT_EQ(all.size(), 8u);
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(all[i].name);
    const int n = static_cast<int>(i < 3 ? i : i - 3);
    EXPECT_EQ(all[i].name, (i < 3 ? "static " : "fractal ") + std::to_string(n));
    const trees::Model demoTree =
        export_test::capture(i < 3 ? export_test::staticTree(n) : export_test::fractalTree(n));
    trees::rebuildTreeLists(trees::subjectOf(all[i].params));
    const trees::Model preset = export_test::capture(trees::subjectOf(all[i].params));
    ASSERT_EQ(preset.parts.size(), demoTree.parts.size());
    for (std::size_t p = 0; p < preset.parts.size(); ++p) {
      EXPECT_EQ(preset.parts[p].vertices.size(), demoTree.parts[p].vertices.size());
      EXPECT_EQ(preset.parts[p].triangleCount(), demoTree.parts[p].triangleCount());
    }
    EXPECT_EQ(glbOf(preset), glbOf(demoTree));
  }
}

// The count that decides whether a build is announced or asked for follows the generators:
// it is what GL draws, of which the export keeps at least three quarters (triangles of no
// area may be left out).
TEST_F(Presets, EstimateFollowsTheGenerators) {
  std::vector<trees::TreeParams> cases;
  for (const auto& p : trees::presets()) cases.push_back(p.params);
  trees::TreeParams fractal;
  fractal.random = {3, 6, 0};
  cases.push_back(fractal);
  trees::TreeParams branching;
  branching.kind = trees::Kind::Branching;
  branching.branching.pieces = 1;
  cases.push_back(branching);
  for (const auto& params : cases) {
    trees::rebuildTreeLists(trees::subjectOf(params));
    const std::size_t captured = export_test::capture(trees::subjectOf(params)).triangleCount();
    const std::size_t estimate = trees::estimatedTriangles(params);
    EXPECT_LE(captured, estimate);
    EXPECT_GE(captured * 4, estimate * 3);
  }
}

// Live rebuilds do not pile up lists: each build deletes the lists of the one before. GL may
// hand a deleted list's name to the next build (newer Mesa does), so the test counts the lists
// alive after each build rather than asking after particular names. Other tests of this
// process may have built trees before, so the counts are taken after a first build.
TEST_F(Presets, RebuildingDeletesTheListsOfTheLastBuild) {
  static constexpr GLuint kScanned = 1u << 16;
  const auto liveLists = [] {
    const GLuint next = glGenLists(1);
    glDeleteLists(next, 1);
    EXPECT_LT(next, kScanned) << "list names beyond the scanned range";
    std::size_t live = 0;
    for (GLuint name = 1; name < kScanned; ++name)
      if (glIsList(name)) ++live;
    return live;
  };
  const auto build = [](int preset) {
    trees::rebuildTreeLists(trees::subjectOf(trees::presets()[preset].params));
  };
  build(3);
  const std::size_t withRandomTree = liveLists();
  build(2);
  const std::size_t afterFirst = liveLists();
  // Static tree 2's crown and wood come in more lists than one random tree's.
  ASSERT_GT(afterFirst, withRandomTree + 10);
  build(3);
  const std::size_t afterSecond = liveLists();
  EXPECT_EQ(afterSecond, withRandomTree);
  build(2);
  EXPECT_EQ(liveLists(), afterFirst);
  build(3);
  EXPECT_EQ(liveLists(), afterSecond);
}

}  // namespace
