// The workshop end to end on SDL's offscreen driver: its window, loop and panel, driven by
// input posted through the window's real message queue, one message per pass at most.
#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "app/headless_run.h"
#include "framework/framework.h"
#include "platform/sdl/test_events.h"
#include "platform/test_seams.h"
#include "tests/tools/trees/export_fixture.h"
#include "tools/workshop/panel_cache.h"
#include "tools/trees/presets.h"
#include "tools/trees/triangle_estimate.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/capture.h"
#include "tools/trees/subject.h"
#include "tools/workshop/workshop.h"
#include "tests/tools/workshop/workshop_fixture.h"

namespace {

using workshop::state;
using workshop_test::WorkshopRun;

std::vector<char> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesOf(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Stand-ins for the desktop's choosers, first on PATH while the object lives: each writes its
// arguments, one a line, to `arguments` beside it and answers with the content of `answer`, or
// ends with code 1 (cancelled) when there is none, as zenity and kdialog do.
class StandInChoosers {
 public:
  explicit StandInChoosers(const std::vector<const char*>& programs) {
    for (const char* program : programs) {
      const auto script = bin_.path() / program;
      std::ofstream(script) << "#!/bin/sh\nhere=\"$(dirname \"$0\")\"\nprintf '%s\\n' \"$@\" >\"$here/arguments\"\n"
                               "[ -f \"$here/answer\" ] || exit 1\ncat \"$here/answer\"\n";
      std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    }
    // The stand-ins' own tools beside them, and nothing else on the path: a chooser installed
    // on this machine (in /usr/bin, where those tools live too) stays out.
    for (const char* tool : {"dirname", "cat"}) {
      for (const char* folder : {"/usr/bin/", "/bin/"}) {
        const std::filesystem::path found = std::string(folder) + tool;
        if (std::filesystem::exists(found)) {
          std::filesystem::create_symlink(found, bin_.path() / tool);
          break;
        }
      }
    }
    const char* path = std::getenv("PATH");
    path_ = path ? path : "";
    setenv("PATH", bin_.path().string().c_str(), 1);
  }
  ~StandInChoosers() { setenv("PATH", path_.c_str(), 1); }
  void answer(const std::filesystem::path& chosen) { std::ofstream(bin_.path() / "answer") << chosen.string() << "\n"; }
  void cancel() { std::filesystem::remove(bin_.path() / "answer"); }
  std::vector<std::string> arguments() const { return linesOf(bin_.path() / "arguments"); }

 private:
  export_test::TempFolder bin_;
  std::string path_;
};


// Dragging the levels slider is one change, the tree follows it, Ctrl+Z brings it back;
// the export button writes what is on show, the glTF Validator accepts it, and the exporter
// makes the same file from the saved parameter file.
TEST_F(WorkshopRun, SliderDragUndoAndExportThroughTheButtons) {
  const std::size_t before = state().stats.triangles;
  ASSERT_GT(before, 0u) << state().status;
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

  using platform::sdl::ModControl;
  pushKeys({{"Left Ctrl", true, ModControl}, {"Z", true, ModControl}, {"Z", false, ModControl}, {"Left Ctrl", false}});
  run(8);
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
// of that tree, part by part (the welding runs beside the drawing, and its counts reach the
// panel when it ends).
TEST_F(WorkshopRun, StatisticsAreTheExportedModelsCounts) {
  const trees::TreeParams shown = state().params;
  for (const std::size_t preset : {std::size_t{0}, std::size_t{4}}) {
    SCOPED_TRACE(trees::presets()[preset].name);
    state().params = trees::presets()[preset].params;
    ASSERT_TRUE(workshop::workshopPass());
    runUntilCounted();
    const workshop::Statistics& stats = state().stats;
    // Through a recorder of this test's own GL context: each test opens the workshop anew.
    mesh_capture::TriangleRecorder recorder;
    trees::Model model;
    std::string error;
    ASSERT_TRUE(trees::captureModel(recorder, trees::subjectOf(state().built), model, error)) << error;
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

// Export..., Load... and Save... open the desktop's chooser in the folder the workshop started
// in, then in the folder of the last file used; its answer is acted on (a cancel leaves the
// typed path), and while it is open the workshop goes on drawing.
TEST_F(WorkshopRun, FileChooserAnswersAreActedOn) {
  StandInChoosers choosers({"zenity"});
  export_test::TempFolder folder;
  PostMessageA(HWINDOW, WM_MOUSEMOVE, 0, MAKELPARAM(900, 400));
  run(4);  // the panel, drawn anew, now offers the chooser
  state().exportPath = "tree.glb";
  // With the chooser's buttons the rows are at their widest: every widget still lies on the panel.
  const workshop::Rect panel = state().panel;
  for (const auto& [name, at] : state().items) {
    EXPECT_LE(at.x1, panel.x1) << name << " reaches past the panel's right edge";
    EXPECT_GE(at.x0, panel.x0) << name;
  }

  choosers.answer(folder.path() / "chosen.obj");
  click("export chooser");
  untilChooserEnds();
  ASSERT_FALSE(state().statusIsError) << state().status;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "chosen.obj")) << state().status;
  EXPECT_EQ(state().exportFormat, workshop::ExportFormat::Obj);
  const std::vector<std::string> exported = choosers.arguments();
  for (const std::string& expected : {std::string("--file-selection"), std::string("--save"),
                                      std::string("--confirm-overwrite"),
                                      "--filename=" + (std::filesystem::current_path() / "tree.glb").string()})
    EXPECT_NE(std::find(exported.begin(), exported.end(), expected), exported.end()) << expected;

  const trees::TreeParams shown = state().params;
  choosers.cancel();
  click("load chooser");
  untilChooserEnds();
  EXPECT_EQ(state().paramsPath, "tree.json") << "a cancel leaves the typed path";
  EXPECT_EQ(state().params, shown);
  const std::vector<std::string> loading = choosers.arguments();
  EXPECT_EQ(std::find(loading.begin(), loading.end(), "--save"), loading.end());
  EXPECT_NE(std::find(loading.begin(), loading.end(), "--filename=" + folder.path().string() + "/"), loading.end())
      << "the chooser opens where the last file went";

  choosers.answer(folder.path() / "saved.json");
  click("save chooser");
  // The chooser runs beside the loop: frames go on while it is open.
  const std::size_t frames = state().framesDrawn;
  PostMessageA(HWINDOW, WM_MOUSEMOVE, 0, MAKELPARAM(900, 400));
  run(1);
  EXPECT_GT(state().framesDrawn, frames);
  untilChooserEnds();
  ASSERT_FALSE(state().statusIsError) << state().status;
  EXPECT_TRUE(std::filesystem::exists(folder.path() / "saved.json"));
}

// Which chooser the desktop gets, and none at all: the typed path and its button stay.
TEST_F(WorkshopRun, ChooserFollowsTheDesktopAndTheTypedPathAlwaysStays) {
  struct Case {
    const char* what;
    std::vector<const char*> installed;
    const char* kdeSession;  // KDE_FULL_SESSION, or null for none
    std::string program;     // the chooser expected, empty for none
  };
  const Case cases[] = {
      {"zenity alone", {"zenity"}, nullptr, "zenity"},
      {"both, not KDE", {"zenity", "kdialog"}, nullptr, "zenity"},
      {"both, on KDE", {"zenity", "kdialog"}, "true", "kdialog"},
      {"kdialog alone", {"kdialog"}, nullptr, "kdialog"},
      {"neither", {}, nullptr, ""},
  };
  const char* desktop = std::getenv("XDG_CURRENT_DESKTOP");
  const std::string desktopBefore = desktop ? desktop : "";
  unsetenv("XDG_CURRENT_DESKTOP");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    StandInChoosers choosers(c.installed);
    if (c.kdeSession) setenv("KDE_FULL_SESSION", c.kdeSession, 1);
    const std::vector<std::string> command = workshop::chooserCommand({"Export the tree", "/some/folder", "tree.glb", true});
    unsetenv("KDE_FULL_SESSION");
    EXPECT_EQ(command.empty() ? std::string() : command.front(), c.program);
    state().items.clear();
    PostMessageA(HWINDOW, WM_MOUSEMOVE, 0, MAKELPARAM(900, 400));
    run(2);
    EXPECT_EQ(state().items.count("export chooser"), c.program.empty() ? 0u : 1u);
    EXPECT_EQ(state().items.count("export path"), 1u);
    EXPECT_EQ(state().items.count("export"), 1u);
  }
  if (!desktopBefore.empty()) setenv("XDG_CURRENT_DESKTOP", desktopBefore.c_str(), 1);
}

// With nothing new a pass draws nothing and the loop may wait without limit; input brings
// frames until ImGui has shown what it did; a text field being edited asks for its cursor's
// blink, a rebuild for its frame.
TEST_F(WorkshopRun, IdlePassesDrawNothingAndWaitWithoutLimit) {
  workshop::State& s = state();
  run(6);
  const std::size_t settled = s.framesDrawn;
  run(5);
  EXPECT_EQ(s.framesDrawn, settled) << "passes with nothing new drew frames";
  EXPECT_EQ(workshop::idleWait(), INFINITE);

  PostMessageA(HWINDOW, WM_MOUSEMOVE, 0, MAKELPARAM(900, 400));
  run(1);
  EXPECT_EQ(s.framesDrawn, settled + 1);
  run(6);
  EXPECT_EQ(workshop::idleWait(), INFINITE);
  const std::size_t afterMove = s.framesDrawn;
  EXPECT_GT(afterMove, settled + 1) << "input gets the frames that show its effect";
  run(3);
  EXPECT_EQ(s.framesDrawn, afterMove);

  s.params.random.levels = 2;
  EXPECT_EQ(workshop::idleWait(), 0u) << "a change to build is due at once";
  run(1);
  EXPECT_EQ(s.built, s.params);

  click("levels entry");
  ASSERT_TRUE(ImGui::GetIO().WantTextInput);
  for (int due = 0; due < 10 && workshop::idleWait() == 0; ++due) ASSERT_TRUE(workshop::workshopPass());
  const DWORD blink = workshop::idleWait();
  EXPECT_GT(blink, 0u);
  EXPECT_LT(blink, 1000u) << "the cursor of the field blinks";
  pressKeys({VK_ESCAPE});
  run(6);
  EXPECT_EQ(workshop::idleWait(), INFINITE);
}

// Ctrl held, the focus lost, Ctrl let go in another program, the focus back: a plain Z then
// undoes nothing. Ctrl held with the focus here, Z undoes.
TEST_F(WorkshopRun, ControlLetGoElsewhereDoesNotMakeZUndo) {
  using platform::sdl::ModControl;
  const trees::TreeParams before = state().params;
  state().params.random.levels = 2;
  workshop::commitChange(state(), before);
  run(3);
  ASSERT_EQ(state().undo.undoSteps(), 1u);

  pushKeys({{"Left Ctrl", true, ModControl}});
  run(2);
  ASSERT_TRUE(platform::sdl::test::pushFocus(native_, false));
  ASSERT_TRUE(platform::sdl::test::pushFocus(native_, true));
  pushKeys({{"Z", true}, {"Z", false}});
  run(6);
  EXPECT_EQ(state().params.random.levels, 2) << "a plain Z undid";
  EXPECT_EQ(state().undo.undoSteps(), 1u);

  pushKeys({{"Left Ctrl", true, ModControl}, {"Z", true, ModControl}, {"Z", false, ModControl}, {"Left Ctrl", false}});
  run(6);
  EXPECT_EQ(state().params, before);
  EXPECT_EQ(state().undo.undoSteps(), 0u);
}

// While the welding runs the loop waits without limit; the welding's end, on its own thread,
// wakes it, and the next pass shows the new counts.
TEST_F(WorkshopRun, TheWeldingsEndWakesTheWaitingLoop) {
  workshop::State& s = state();
  const std::size_t before = s.stats.triangles;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  s.weld = [released](mesh_capture::TriangleSoup& soup, trees::Model& model) {
    released.wait();
    trees::weldRecording(soup, model);
  };
  s.params.random.levels = 2;
  for (int due = 0; due < 20 && workshop::idleWait() != INFINITE; ++due) {
    ASSERT_TRUE(workshop::workshopPass());
    if (workshop::idleWait() != INFINITE) workshop::waitForNextPass();
  }
  ASSERT_EQ(s.built, s.params);
  ASSERT_TRUE(s.pendingCounts.valid());
  EXPECT_EQ(workshop::idleWait(), INFINITE) << "the loop polls while the welding runs";
  MSG m{};
  while (PeekMessageA(&m, 0, 0, 0, PM_NOREMOVE)) ASSERT_TRUE(workshop::workshopPass());  // nothing else can end the wait
  ASSERT_FALSE(workshop::countsReady(s));

  std::thread releaser([&release] { release.set_value(); });
  EXPECT_EQ(MsgWaitForMultipleObjects(0, nullptr, FALSE, 60'000, QS_ALLINPUT), WAIT_OBJECT_0)
      << "the welding's end never woke the loop";
  releaser.join();
  ASSERT_TRUE(workshop::workshopPass());
  EXPECT_FALSE(s.pendingCounts.valid());
  EXPECT_NE(s.stats.triangles, before);
  EXPECT_GT(s.stats.triangles, 0u);
  s.weld = trees::weldRecording;
}

// A welding that fails shows its reason on the panel; the workshop goes back to the last tree
// whose counts it made, with those counts, and goes on.
TEST_F(WorkshopRun, WeldingFailureIsShownAndTheLastGoodTreeStays) {
  workshop::State& s = state();
  const trees::TreeParams good = s.built;
  const workshop::Statistics counted = s.stats;
  ASSERT_GT(counted.triangles, 0u);
  s.weld = [](mesh_capture::TriangleSoup&, trees::Model&) { throw std::runtime_error("no memory for the welding"); };
  s.params.random.levels = 2;
  run(4);
  EXPECT_TRUE(s.statusIsError);
  EXPECT_NE(s.status.find("no memory for the welding"), std::string::npos) << s.status;
  EXPECT_EQ(s.params, good);
  EXPECT_EQ(s.built, good);
  EXPECT_EQ(s.stats.triangles, counted.triangles);
  EXPECT_EQ(s.stats.vertices, counted.vertices);

  s.weld = trees::weldRecording;
  s.params.random.levels = 2;
  run(3);
  EXPECT_EQ(s.built, s.params);
  EXPECT_NE(s.stats.triangles, counted.triangles);
}

}  // namespace
