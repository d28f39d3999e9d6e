// The workshop's levels of detail end to end: the level switch shows a far level in the view
// and the tree again exactly as before, the panel's table holds the chain's counts, and Export
// LODs writes what treeexport --lods writes of the same tree.
#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/trees/export_fixture.h"
#include "tests/tools/workshop/workshop_fixture.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/capture.h"
#include "tools/trees/lods.h"
#include "tools/trees/subject.h"
#include "tools/workshop/lod_levels.h"

namespace {

using workshop::state;
using workshop_test::WorkshopRun;

class WorkshopLods : public WorkshopRun {
 protected:
  // Passes until `done`; a count of passes, not a time, is the ceiling, so a busy machine only
  // makes it slower.
  void runUntil(const std::function<bool()>& done, const char* what) {
    for (int p = 0; p < 200 && !done(); ++p) run(1);
    ASSERT_TRUE(done()) << what;
  }
  void showLevel(int level) {
    click("level " + std::to_string(level));
    runUntil([] { return state().lods != nullptr; }, "the levels of detail were never built");
    ASSERT_EQ(state().levelShown, level) << state().status;
  }

  // The view right of the panel, drawn now.
  std::vector<unsigned char> viewPixels() {
    workshop::drawView(state());
    const int x0 = static_cast<int>(state().panel.x1) + 8;
    const demo::FrameSize size = demo::clientSize();
    std::vector<unsigned char> pixels(static_cast<std::size_t>((size.width - x0) * size.height * 4));
    glReadPixels(x0, 0, size.width - x0, size.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  }

  // The model of the lists on show, recorded now: the counts a rebuild made must still be its.
  trees::Model shownModel() {
    mesh_capture::TriangleRecorder recorder;
    trees::Model model;
    std::string error;
    EXPECT_TRUE(trees::captureModel(recorder, trees::subjectOf(state().built), model, error)) << error;
    return model;
  }
};

std::size_t differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  std::size_t n = 0;
  for (std::size_t i = 0; i + 3 < a.size() && i + 3 < b.size(); i += 4)
    n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2];
  return n;
}

std::vector<char> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Level 3 shows the impostor, not the tree; back on level 0 the view is the first picture, pixel
// for pixel, and the counts are those of the lists on show: building the chain left the tree as
// it was. A change of the tree drops the chain and goes back to the tree.
TEST_F(WorkshopLods, LevelSwitchShowsAFarLevelAndTheTreeAgainAsItWas) {
  runUntilCounted();
  const std::vector<unsigned char> first = viewPixels();
  const std::size_t triangles = state().stats.triangles;
  ASSERT_EQ(state().lods, nullptr) << "built before anything asked";

  showLevel(3);
  run(6);
  EXPECT_EQ(workshop::idleWait(), INFINITE) << "the levels, once built, keep the loop awake";
  const std::vector<unsigned char> far = viewPixels();
  EXPECT_GT(differingPixels(first, far), 500u) << "level 3 draws what level 0 draws";

  click("level 0");
  ASSERT_EQ(state().levelShown, 0);
  EXPECT_EQ(differingPixels(first, viewPixels()), 0u);
  EXPECT_EQ(state().stats.triangles, triangles);
  EXPECT_EQ(shownModel().triangleCount(), triangles);

  showLevel(2);
  state().params.random.levels = 2;
  run(3);
  EXPECT_EQ(state().built, state().params);
  EXPECT_EQ(state().lods, nullptr);
  EXPECT_EQ(state().levelShown, 0);

  // The frame before the build says that it is coming.
  state().levelShown = 1;  // as the switch sets it
  ASSERT_TRUE(workshop::workshopPass());
  EXPECT_EQ(state().lods, nullptr) << "built without a frame that says so";
  EXPECT_TRUE(state().lodsAnnounced);
  ASSERT_TRUE(workshop::workshopPass());
  EXPECT_NE(state().lods, nullptr);
}

// Once the chain exists the panel shows each level's triangles (the counts of the library's own
// chain of the tree on show), the textures it adds and the coverage at which it takes over.
TEST_F(WorkshopLods, StatisticsHoldEveryLevelsCounts) {
  for (const std::size_t preset : {std::size_t{3}, std::size_t{1}}) {
    SCOPED_TRACE(trees::presets()[preset].name);
    state().params = trees::presets()[preset].params;
    run(2);
    showLevel(1);
    run(3);  // the table is laid out
    trees::LodChain chain;
    mesh_capture::TriangleRecorder recorder;
    std::string error;
    ASSERT_TRUE(trees::buildLods(recorder, trees::subjectOf(state().built), chain, error)) << error;
    const auto& rows = state().lods->rows;
    for (int k = 0; k < trees::kLodLevels; ++k) {
      SCOPED_TRACE("LOD" + std::to_string(k));
      EXPECT_EQ(state().items.count("level row " + std::to_string(k)), 1u) << "not on the panel";
      EXPECT_EQ(rows[k].triangles, chain.levels[k].model.triangleCount());
      EXPECT_GT(rows[k].triangles, 0u);
      if (k > 0) {
        EXPECT_FLOAT_EQ(rows[k].takesOver, chain.levels[k - 1].screenCoverage);
      }
    }
    EXPECT_LT(rows[3].triangles, rows[2].triangles);
    EXPECT_EQ(rows[0].texture, "-");
    EXPECT_EQ(rows[1].texture, "-") << "LOD1 has LOD0's textures";
    const trees::Material& impostor = chain.levels[3].model.materials.at(0);
    EXPECT_EQ(rows[3].texture, std::to_string(impostor.image.width) + "x" + std::to_string(impostor.image.height));
    EXPECT_EQ(rows[2].texture == "-", chain.levels[2].leaves.cardsAfter == chain.levels[2].leaves.cardsBefore)
        << rows[2].texture;
  }
}

// Export LODs writes the chain of the tree on show as one .glb of four nodes chained by
// MSFT_lod, byte for byte what treeexport --lods writes from the saved parameters, or as one
// .obj set per level.
TEST_F(WorkshopLods, ExportLodsWritesTheLevelsAsTreeexportDoes) {
  export_test::TempFolder folder;
  state().exportPath = (folder.path() / "tree.glb").string();
  click("export lods");
  runUntil([] { return !state().lodExportRequested; }, "the export never ran");
  ASSERT_FALSE(state().statusIsError) << state().status;
  EXPECT_EQ(state().status, "wrote " + state().exportPath + " with 4 levels");
  ASSERT_NE(state().lods, nullptr);
  const trees::LodChain& chain = state().lods->chain;
  const nlohmann::json gltf = export_test::glbJson(folder.path() / "tree.glb");
  ASSERT_TRUE(gltf.is_object());
  EXPECT_EQ(gltf["extensionsUsed"], nlohmann::json::array({"MSFT_lod"}));
  ASSERT_EQ(gltf["nodes"].size(), 4u);
  EXPECT_EQ(gltf["nodes"][0]["extensions"]["MSFT_lod"]["ids"], nlohmann::json::array({1, 2, 3}));
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(gltf["nodes"][k]["name"], "tree_LOD" + std::to_string(k));
    std::size_t triangles = 0;
    for (const auto& primitive : gltf["meshes"][gltf["nodes"][k]["mesh"].get<int>()]["primitives"])
      triangles += gltf["accessors"][primitive["indices"].get<int>()]["count"].get<std::size_t>() / 3;
    EXPECT_EQ(triangles, chain.levels[k].model.triangleCount()) << "LOD" << k;
  }
  Assimp::Importer importer;
  ASSERT_NE(importer.ReadFile((folder.path() / "tree.glb").string(), 0), nullptr) << importer.GetErrorString();

  state().paramsPath = (folder.path() / "tree.json").string();
  run(3);  // the panel settles around the new table of levels
  click("save");
  ASSERT_FALSE(state().statusIsError) << state().status;
  std::string out, err;
  const auto reference = folder.path() / "reference.glb";
  ASSERT_EQ(export_test::runExporter("--params " + state().paramsPath + " --lods --out " + reference.string(), out,
                                     err),
            0)
      << err;
  EXPECT_EQ(bytesOf(folder.path() / "tree.glb"), bytesOf(reference));

  state().exportPath = (folder.path() / "pine.obj").string();
  click("export lods");
  runUntil([] { return !state().lodExportRequested; }, "the export never ran");
  ASSERT_FALSE(state().statusIsError) << state().status;
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE("LOD" + std::to_string(k));
    const auto obj = folder.path() / ("pine_LOD" + std::to_string(k) + ".obj");
    EXPECT_TRUE(std::filesystem::exists(folder.path() / ("pine_LOD" + std::to_string(k) + ".mtl")));
    const aiScene* scene = importer.ReadFile(obj.string(), 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    std::size_t triangles = 0;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) triangles += scene->mMeshes[m]->mNumFaces;
    EXPECT_EQ(triangles, chain.levels[k].model.triangleCount());
  }
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "pine.obj"));
  EXPECT_NE(state().status.find("with 4 levels"), std::string::npos) << state().status;
}

}  // namespace
