// The tree workshop: one tree from its parameters on the demo's floor, lit as in the demo, and
// a Dear ImGui panel to shape it, with presets, undo, statistics, export, screenshots and
// parameter files. The window, its GL start-up, lights, textures and view come from the
// framework; the program's loop runs one pass per frame.
#pragma once

#include <chrono>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tools/trees/params.h"
#include "tools/trees/model.h"
#include "tools/workshop/undo_stack.h"

namespace mesh_capture {
class TriangleRecorder;
}

namespace workshop {

inline constexpr const char* kTitle = "Tree workshop";
inline constexpr int kWindowWidth = 1280;
inline constexpr int kWindowHeight = 800;

// Counts of the tree on show, from the triangles GL drew for it.
struct Statistics {
  struct Part {
    std::string material;
    std::size_t vertices = 0;
    std::size_t triangles = 0;
  };
  std::vector<Part> parts;
  std::size_t vertices = 0;
  std::size_t triangles = 0;
  double buildMs = 0.0;  // the last rebuild: lists and counts
  double framesPerSecond = 0.0;
};

// The welded recording of a rebuild, made on another thread, and how long that took.
struct PendingCounts {
  trees::Model model;
  double ms = 0.0;
};

// A screen rectangle of the panel, in client pixels.
struct Rect {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool contains(float x, float y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
  int centreX() const { return static_cast<int>((x0 + x1) / 2); }
  int centreY() const { return static_cast<int>((y0 + y1) / 2); }
};

enum class ExportFormat { Glb, Obj };

// Builds above this many triangles ask first; above kAnnouncedTriangles the frame before the
// build says that it is coming.
inline constexpr std::size_t kHeavyTriangles = 2'000'000;
inline constexpr std::size_t kAnnouncedTriangles = 150'000;

// How often the frame rate on the panel is shown anew: readable, and the panel stays the same
// between, so that its kept pixels can be drawn again.
inline constexpr std::chrono::milliseconds kRateShownEvery{250};

struct State {
  trees::TreeParams params;  // what the panel shows and the next build makes
  trees::TreeParams built;   // what the lists on show were made from
  bool everBuilt = false;
  UndoStack undo;
  trees::TreeParams editStart;  // the set when the widget being dragged was pressed
  Statistics stats;
  std::future<PendingCounts> pendingCounts;  // the counts of the last rebuild, until the panel takes them

  // Paths the panel's text fields hold, relative to the folder the program started in.
  std::string exportPath = "tree.glb";
  ExportFormat exportFormat = ExportFormat::Glb;
  std::string paramsPath = "tree.json";
  std::string screenshotPath = "workshop.png";
  std::string status;  // the outcome of the last action (files written, or the error)
  bool statusIsError = false;
  std::string clampNote;  // the range a typed value was brought into

  // A tree of more than heavyTriangles waits for confirmation before it is built.
  bool awaitingConfirmation = false;
  std::size_t pendingEstimate = 0;
  bool announcedBuild = false;  // a long build is shown as coming one frame before it runs
  std::size_t heavyTriangles = kHeavyTriangles;  // tests lower it to reach it with small trees

  std::chrono::milliseconds rateShownEvery = kRateShownEvery;  // tests that compare frames hold it still

  bool screenshotRequested = false;
  bool exportRequested = false;

  Rect panel;                        // the panel window, as the last frame laid it out
  std::map<std::string, Rect> items;  // the panel's widgets by name, for scripted input

  std::unique_ptr<mesh_capture::TriangleRecorder> recorder;
  std::string dataDir;
};

// The one workshop of the process.
State& state();

// Opens the framework window with the demo's GL start-up and light, loads the textures from
// `dataDir`, sets up ImGui and builds the first tree. False, with a one-line reason, when the
// textures cannot be read.
bool openWorkshop(const std::string& dataDir, const trees::TreeParams& first, std::string& error);

// One pass of the loop: the queued messages, a rebuild when the parameters changed, the view,
// the panel and the swap. Returns false once the window has been closed.
bool workshopPass();

// The panel's own part of a pass: ImGui's frame, the panel, and its drawing over the view.
void panelFrame();

// Leaves ImGui and closes the window.
void closeWorkshop();

// --- parts of a pass, each in its own file
void pumpMessages(State& s);                // input_routing.cpp
void rebuildIfChanged(State& s);            // tree_building.cpp
void takeCounts(State& s);                  // tree_building.cpp: the last rebuild's counts into stats
void drawView(State& s);                    // tree_view.cpp
void drawPanel(State& s);                   // panel.cpp
void saveScreenshot(State& s);              // actions.cpp (the view without the panel)
void exportTree(State& s);                  // actions.cpp
void saveParams(State& s);                  // actions.cpp
void loadParams(State& s);                  // actions.cpp
// A parameter change the user made: one undo step from `before` to the current set.
void commitChange(State& s, const trees::TreeParams& before);
bool undoChange(State& s);
bool redoChange(State& s);

}  // namespace workshop
