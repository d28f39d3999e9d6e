// The workshop started on a data folder whose bark texture is cut short: it shows the tree,
// says in the panel that the texture cannot be read, and refuses to export (the tree or its
// levels of detail), where treeexport refuses the same tree from the same folder with the same
// reason. Its own process, since a process holds one workshop.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless_run.h"
#include "framework/framework.h"
#include "tests/tools/trees/export_fixture.h"
#include "tools/trees/params_file.h"
#include "tools/trees/presets.h"
#include "tools/workshop/lod_levels.h"
#include "tools/workshop/workshop.h"

namespace {

using workshop::state;

const auto kDemoData = std::filesystem::path(WORKSHOP_DATA_DIR);

void runPasses(const demo::InputScript& script, int passes) {
  for (int p = 0; p < passes; ++p) {
    script.postDue(p);
    ASSERT_TRUE(workshop::workshopPass()) << "the workshop ended on pass " << p;
  }
}

void click(const std::string& name) {
  const auto it = state().items.find(name);
  ASSERT_NE(it, state().items.end()) << name;
  const workshop::Rect r = it->second;
  demo::InputScript script;
  script.drag(demo::Button::Left, {r.centreX(), r.centreY()}, {r.centreX(), r.centreY()}, 0, 2);
  runPasses(script, 6);
}

TEST(DamagedTexture, WorkshopRefusesToExportWhereTreeexportRefuses) {
  export_test::TempFolder data, out;
  for (const char* name : {"corteccia01.bmp", "Floor05.bmp", "pino.tga"})
    std::filesystem::copy_file(kDemoData / name, data.path() / name);
  std::filesystem::resize_file(data.path() / "corteccia01.bmp", 100);

  const trees::TreeParams tree = trees::presets()[3].params;
  std::string error;
  ASSERT_TRUE(workshop::openWorkshop(data.path().string(), tree, error)) << error;
  runPasses(demo::InputScript(), 3);
  EXPECT_TRUE(state().statusIsError);
  EXPECT_NE(state().status.find("cannot read the bark texture"), std::string::npos) << state().status;

  // Both exports, the tree's and its levels of detail's, are refused, and the levels are not
  // even built for it.
  std::string refusal;
  for (const char* button : {"export", "export lods"}) {
    SCOPED_TRACE(button);
    state().status.clear();
    state().statusIsError = false;
    state().exportPath = (out.path() / "tree.glb").string();
    click(button);
    EXPECT_TRUE(state().statusIsError);
    refusal = state().status;
    EXPECT_EQ(refusal.rfind("export failed: cannot read the bark texture", 0), 0u) << refusal;
    EXPECT_NE(refusal.find((data.path() / "corteccia01.bmp").string()), std::string::npos) << refusal;
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
    EXPECT_FALSE(state().lodExportRequested);
    EXPECT_EQ(state().lods, nullptr);
  }

  // The exporter, given the same tree and folder, refuses with the same reason.
  const auto params = out.path() / "tree.json";
  {
    std::ofstream file(params);
    file << trees::encodeParamsFile(tree);
  }
  std::string stdoutText, err;
  EXPECT_EQ(export_test::runExporter("--params " + params.string() + " --data " + data.path().string() + " --out " +
                                         (out.path() / "tree.glb").string(),
                                     stdoutText, err),
            1);
  EXPECT_EQ("treeexport: " + refusal.substr(std::string("export failed: ").size()) + "\n", err);
  EXPECT_FALSE(std::filesystem::exists(out.path() / "tree.glb"));
  workshop::closeWorkshop();
}

}  // namespace
