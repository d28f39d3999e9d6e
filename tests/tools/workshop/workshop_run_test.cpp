// The workshop end to end on SDL's offscreen driver: its window, loop and panel, driven by
// input posted through the window's real message queue, one message per pass at most.
#include <gtest/gtest.h>
#include <imgui.h>

#include <fstream>
#include <iterator>

#include "app/headless_run.h"
#include "framework/framework.h"
#include "tests/tools/trees/export_fixture.h"
#include "tools/workshop/panel_cache.h"
#include "tools/trees/presets.h"
#include "tools/trees/triangle_estimate.h"
#include "tools/trees/subject.h"
#include "tools/workshop/workshop.h"

namespace {

using workshop::state;

std::vector<char> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WorkshopRun : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    ASSERT_TRUE(workshop::openWorkshop(WORKSHOP_DATA_DIR, trees::presets()[3].params, error)) << error;
  }

  // Runs `passes` passes, posting what the script holds for each.
  void run(const demo::InputScript& script, int passes) {
    for (int p = 0; p < passes; ++p) {
      script.postDue(p);
      ASSERT_TRUE(workshop::workshopPass()) << "the workshop ended on pass " << p;
    }
  }
  void run(int passes) { run(demo::InputScript(), passes); }

  // Where the panel last drew the named widget.
  workshop::Rect item(const std::string& name) {
    const auto it = state().items.find(name);
    EXPECT_NE(it, state().items.end()) << name;
    return it == state().items.end() ? workshop::Rect{} : it->second;
  }

  // A click: press, one move on the spot, release.
  void click(const std::string& name) {
    const workshop::Rect r = item(name);
    demo::InputScript script;
    script.drag(demo::Button::Left, {r.centreX(), r.centreY()}, {r.centreX(), r.centreY()}, 0, 2);
    run(script, 6);
  }

  void pressKeys(std::initializer_list<int> keys) {
    demo::InputScript script;
    int pass = 0;
    for (int vk : keys) {
      script.holdKey(vk, pass, pass + 1);
      pass += 2;
    }
    run(script, pass + 3);
  }

  void SetUp() override { run(3); }
};

// Dragging the levels slider is one change, the tree follows it, Ctrl+Z brings it back;
// the export button writes what is on show, the glTF Validator accepts it, and the exporter
// makes the same file from the saved parameter file.
TEST_F(WorkshopRun, SliderDragUndoAndExportThroughTheButtons) {
  const std::size_t before = state().stats.triangles;
  ASSERT_GT(before, 0u);
  ASSERT_EQ(state().params.random.levels, 4);

  const workshop::Rect levels = item("levels slider");
  demo::InputScript drag;
  drag.drag(demo::Button::Left, {levels.centreX(), levels.centreY()},
            {static_cast<int>(levels.x0 + (levels.x1 - levels.x0) * 0.2f), levels.centreY()}, 0, 8);
  run(drag, 14);
  EXPECT_LT(state().params.random.levels, 4);
  EXPECT_EQ(state().built, state().params);
  EXPECT_NE(state().stats.triangles, before);
  EXPECT_EQ(state().undo.undoSteps(), 1u) << "a drag is one step";
  EXPECT_EQ(XROT, 0.0f) << "the drag over the panel must not turn the view";
  EXPECT_EQ(YROT, 0.0f);

  demo::InputScript undo;
  undo.holdKey(VK_CONTROL, 0, 4);
  undo.holdKey('Z', 1, 2);
  run(undo, 8);
  EXPECT_EQ(state().params.random.levels, 4);
  EXPECT_EQ(state().stats.triangles, before);

  export_test::TempFolder folder;
  state().exportPath = (folder.path() / "tree.glb").string();
  click("export");
  ASSERT_FALSE(state().statusIsError) << state().status;
  ASSERT_TRUE(std::filesystem::exists(folder.path() / "tree.glb")) << state().status;
  state().paramsPath = (folder.path() / "tree.json").string();
  click("save");
  ASSERT_FALSE(state().statusIsError) << state().status;

  std::string out, err;
  const auto reference = folder.path() / "reference.glb";
  ASSERT_EQ(export_test::runExporter("--params " + state().paramsPath + " --out " + reference.string(), out, err), 0)
      << err;
  EXPECT_EQ(bytesOf(folder.path() / "tree.glb"), bytesOf(reference));
  const std::string validator = std::string(GLTF_CHECKS_DIR) + "/validate.js";
  EXPECT_EQ(std::system(("node " + validator + " " + (folder.path() / "tree.glb").string() + " >/dev/null").c_str()), 0);
}

// A parameter file that cannot be taken changes nothing and says why in the panel; the
// screenshot button writes the view as a PNG of the window's client size.
TEST_F(WorkshopRun, BadParameterFileChangesNothingAndScreenshotIsWritten) {
  export_test::TempFolder folder;
  const auto bad = folder.path() / "bad.json";
  std::ofstream(bad) << R"({"version": 9, "kind": "fractal"})";
  const trees::TreeParams before = state().params;
  const std::size_t steps = state().undo.undoSteps();
  state().paramsPath = bad.string();
  click("load");
  EXPECT_TRUE(state().statusIsError);
  EXPECT_NE(state().status.find("version 9 is not supported"), std::string::npos) << state().status;
  EXPECT_EQ(state().params, before);
  EXPECT_EQ(state().undo.undoSteps(), steps);

  state().screenshotPath = (folder.path() / "view.png").string();
  click("screenshot");
  ASSERT_FALSE(state().statusIsError) << state().status;
  const std::vector<char> png = bytesOf(folder.path() / "view.png");
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
  const auto bigEndian = [&](std::size_t at) {
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  const demo::FrameSize client = demo::clientSize();
  EXPECT_EQ(bigEndian(16), client.width);
  EXPECT_EQ(bigEndian(20), client.height);
}

// A left drag over the view turns it; the wheel there brings it nearer.
TEST_F(WorkshopRun, DragAndWheelOverTheViewMoveIt) {
  const float depth = DEPTH;
  demo::InputScript drag;
  drag.drag(demo::Button::Left, {900, 400}, {960, 420}, 0, 6);
  run(drag, 8);
  EXPECT_NE(YROT, 0.0f);
  // The wheel counts where ImGui last saw the pointer: over the view after the drag.
  PostMessageA(HWINDOW, WM_MOUSEWHEEL, static_cast<WPARAM>(120) << 16, 0);
  run(2);
  EXPECT_LT(DEPTH, depth);
}

// A tree above the heavy limit waits for the user's answer: Go back returns to the tree on
// show, Build builds it.
TEST_F(WorkshopRun, HeavyTreeWaitsForConfirmation) {
  workshop::State& s = state();
  const trees::TreeParams shown = s.built;
  const std::size_t triangles = s.stats.triangles;
  trees::TreeParams heavy = shown;
  heavy.random.levels = shown.random.levels < 7 ? shown.random.levels + 1 : shown.random.levels - 1;
  // No tree within the parameters' ranges reaches the real limit; lower it to just below this one.
  s.heavyTriangles = trees::estimatedTriangles(heavy) - 1;

  s.params = heavy;
  run(3);
  EXPECT_TRUE(s.awaitingConfirmation);
  EXPECT_EQ(s.built, shown);
  EXPECT_EQ(s.stats.triangles, triangles);
  click("go back");
  EXPECT_FALSE(s.awaitingConfirmation);
  EXPECT_EQ(s.params, shown);
  EXPECT_EQ(s.built, shown);

  s.params = heavy;
  run(3);
  click("build heavy");
  EXPECT_FALSE(s.awaitingConfirmation);
  EXPECT_EQ(s.built, heavy);
  EXPECT_NE(s.stats.triangles, triangles);

  s.heavyTriangles = workshop::kHeavyTriangles;
  s.params = shown;
  run(3);
  EXPECT_EQ(s.built, shown);
}

// The statistics the panel shows after a change are the counts of the model the export writes
// of that tree, part by part (the welding runs beside the view's drawing, and its counts reach
// the panel of the same pass).
TEST_F(WorkshopRun, StatisticsAreTheExportedModelsCounts) {
  const trees::TreeParams shown = state().params;
  for (const std::size_t preset : {std::size_t{0}, std::size_t{4}}) {
    SCOPED_TRACE(trees::presets()[preset].name);
    state().params = trees::presets()[preset].params;
    ASSERT_TRUE(workshop::workshopPass());
    const workshop::Statistics& stats = state().stats;
    const trees::Model model = export_test::capture(trees::subjectOf(state().built));
    ASSERT_EQ(stats.parts.size(), model.parts.size());
    for (std::size_t p = 0; p < model.parts.size(); ++p) {
      EXPECT_EQ(stats.parts[p].material, model.materials[p].name);
      EXPECT_EQ(stats.parts[p].vertices, model.parts[p].vertices.size());
      EXPECT_EQ(stats.parts[p].triangles, model.parts[p].triangleCount());
    }
    EXPECT_EQ(stats.vertices, model.vertexCount());
    EXPECT_EQ(stats.triangles, model.triangleCount());
    EXPECT_GT(stats.buildMs, 0.0);
  }
  state().params = shown;
  run(2);
}

// The panel is opaque: whatever the view drew beneath it, the space between its widgets is its
// background colour.
TEST_F(WorkshopRun, PanelHidesTheViewBeneathIt) {
  const workshop::Rect panel = state().panel;
  const workshop::Rect entry = item("levels entry");
  ASSERT_LT(entry.x1 + 4, panel.x1 - 4) << "no space right of the entry";
  const int x = static_cast<int>(panel.x1) - 5;
  const int y = demo::clientSize().height - 1 - entry.centreY();
  const ImVec4 background = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
  for (const float beneath : {0.0f, 1.0f}) {
    glClearColor(beneath, 1.0f - beneath, beneath, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    workshop::panelFrame();
    unsigned char pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_NEAR(pixel[0], background.x * 255, 1) << "view beneath " << beneath;
    EXPECT_NEAR(pixel[1], background.y * 255, 1) << "view beneath " << beneath;
    EXPECT_NEAR(pixel[2], background.z * 255, 1) << "view beneath " << beneath;
  }
}

// The panel drawn with kept pixels is, pixel for pixel, what ImGui draws of it whole, over any
// view beneath, through a series of changes: none, a letter of a line, a slider's value, a line
// long enough to change the panel's size. Only the changed tiles are drawn anew.
TEST_F(WorkshopRun, KeptPanelIsWhatImGuiDraws) {
  const auto panelPixels = [] {
    const workshop::Rect r = state().panel;  // and the pixel around it that ImGui's border reaches
    const int x0 = std::max(static_cast<int>(r.x0) - 2, 0), y0 = std::max(static_cast<int>(r.y0) - 2, 0);
    const int x1 = std::min(static_cast<int>(r.x1) + 2, demo::clientSize().width);
    const int y1 = std::min(static_cast<int>(r.y1) + 2, demo::clientSize().height);
    std::vector<unsigned char> pixels(static_cast<std::size_t>((x1 - x0) * (y1 - y0) * 4));
    glReadPixels(x0, demo::clientSize().height - y1, x1 - x0, y1 - y0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
  };
  // The frame rate would otherwise change the panel whenever a slow machine spends a quarter of
  // a second between two of these frames.
  state().rateShownEvery = std::chrono::hours(1);
  workshop::PanelCache cache;
  float beneath = 0.0f;
  // One frame of the panel, drawn whole (a cache of its own, new) and with `cache`, over a view
  // unlike the last frame's; returns how many pixels `cache` had ImGui draw.
  const auto frame = [&](const char* what) {
    workshop::panelFrame();
    const ImDrawData& data = *ImGui::GetDrawData();
    beneath = 1.0f - beneath;
    glClearColor(beneath, 1.0f - beneath, 0.5f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    workshop::PanelCache whole;
    whole.draw(data, state().panel);
    const std::vector<unsigned char> expected = panelPixels();
    whole.release();
    glClear(GL_COLOR_BUFFER_BIT);
    cache.draw(data, state().panel);
    EXPECT_TRUE(panelPixels() == expected) << what;
    return cache.pixelsDrawnAnew();
  };
  state().status = "kept";
  for (int settle = 0; settle < 3; ++settle) workshop::panelFrame();  // the window fits the new line
  const std::size_t whole = frame("first");
  EXPECT_GE(whole, static_cast<std::size_t>((state().panel.x1 - state().panel.x0) * (state().panel.y1 - state().panel.y0)));
  EXPECT_EQ(frame("unchanged"), 0u);
  state().status = "kelp";
  const std::size_t letter = frame("a letter");
  EXPECT_GT(letter, 0u);
  EXPECT_LT(letter, whole / 20);
  const trees::TreeParams shown = state().params;
  ++state().params.random.quality;
  const std::size_t slider = frame("a slider");
  EXPECT_GT(slider, 0u);
  EXPECT_LT(slider, whole / 4);
  EXPECT_EQ(cache.keptFramesDrawn(), 3u);
  state().status = "a line long enough to need a wider panel than the one it had a moment ago";
  for (int changing = 0; changing < 3; ++changing) frame("the panel's size changing");
  state().params = shown;
  state().status.clear();
  for (int changing = 0; changing < 3; ++changing) frame("back");
  EXPECT_EQ(frame("back, unchanged"), 0u);
  cache.release();
  state().rateShownEvery = workshop::kRateShownEvery;
}

// A typed value beyond its range is brought into it and the range is shown; Escape leaves a
// text field first and ends the program only when no field is edited.
TEST_F(WorkshopRun, TypedValueIsClampedAndEscapeLeavesTheFieldFirst) {
  click("levels entry");
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  pressKeys({'9', VK_RETURN});
  EXPECT_EQ(state().params.random.levels, 7);
  EXPECT_NE(state().clampNote.find("0..7"), std::string::npos) << state().clampNote;

  click("levels entry");
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  pressKeys({VK_ESCAPE});
  EXPECT_TRUE(ACTIVE);
  EXPECT_FALSE(ImGui::GetIO().WantTextInput);

  PostMessageA(HWINDOW, WM_KEYDOWN, VK_ESCAPE, 1);
  EXPECT_FALSE(workshop::workshopPass());
  EXPECT_FALSE(ACTIVE);
}

}  // namespace
