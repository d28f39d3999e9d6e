// The tree workshop: one tree from its parameters on the demo's floor, lit as in the demo, and
// a Dear ImGui panel to shape it, with presets, undo, statistics, export, screenshots and
// parameter files. The window, its GL start-up, lights, textures and view come from the
// framework; the program's loop runs one pass per frame.
#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/win32.h"
#include "tools/trees/params.h"
#include "tools/trees/model.h"
#include "tools/workshop/file_chooser.h"
#include "tools/workshop/undo_stack.h"

namespace mesh_capture {
class TriangleRecorder;
struct TriangleSoup;
}

namespace workshop {

struct LodLevels;  // lod_levels.h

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

// What a file chooser's answer is for.
enum class ChooserFor { Export, Screenshot, Save, Load };

// Who has the pointer press that is going on: its messages all go there until the release.
enum class PointerOwner { None, Panel, View };

// Builds above this many triangles ask first; above kAnnouncedTriangles the frame before the
// build says that it is coming.
inline constexpr std::size_t kHeavyTriangles = 2'000'000;
inline constexpr std::size_t kAnnouncedTriangles = 150'000;

// Frames drawn after input or a new part of the panel with nothing else new, for ImGui to
// show what changed: it lays out some changes a frame or two late.
inline constexpr int kSettleFrames = 3;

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
  std::thread welder;  // makes pendingCounts, then posts to wake the loop; joined when they are taken
  // Welds a rebuild's recording on the other thread; tests put in one that fails.
  std::function<void(mesh_capture::TriangleSoup&, trees::Model&)> weld;
  // The last tree whose counts were made, and its statistics: what a failed welding goes back to.
  bool everCounted = false;
  trees::TreeParams lastCounted;
  Statistics lastCountedStats;

  // Paths the panel's text fields hold, relative to the folder the program started in.
  std::string exportPath = "tree.glb";
  ExportFormat exportFormat = ExportFormat::Glb;
  std::string paramsPath = "tree.json";
  std::string screenshotPath = "workshop.png";
  // The desktop's file chooser while one is open, and what its answer is for. It opens in the
  // folder of the last file used, or the one the workshop was started in.
  std::unique_ptr<FileChooser> chooser;
  ChooserFor chooserFor = ChooserFor::Export;
  std::string lastFolder;
  std::string startFolder;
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
  bool lodExportRequested = false;

  // The levels of detail of the tree on show, once something asked for them; dropped when the
  // tree changes, and the switch then goes back to the tree itself.
  std::unique_ptr<LodLevels> lods;
  int levelShown = 0;          // 0: the tree's own lists; 1..3: LOD1..LOD3 from the chain
  bool lodsAnnounced = false;  // the last frame said that the levels are being built

  // Frames still to draw with nothing new: ImGui shows some changes (a hovered widget, a
  // window fitting a new line) a frame or two after the input that made them.
  int framesWanted = 0;
  std::size_t framesDrawn = 0;

  Rect panel;                        // the panel window, as the last frame laid it out
  std::map<std::string, Rect> items;  // the panel's widgets by name, for scripted input
  PointerOwner pointerOwner = PointerOwner::None;

  std::unique_ptr<mesh_capture::TriangleRecorder> recorder;
  std::string dataDir;
};

// The one workshop of the process.
State& state();

// Opens the framework window with the demo's GL start-up and light, loads the textures from
// `dataDir`, sets up ImGui and builds the first tree. False, with a one-line reason, when the
// textures cannot be found or read, the window or its GL context cannot be made, or ImGui
// cannot start; closeWorkshop then undoes what was done.
bool openWorkshop(const std::string& dataDir, const trees::TreeParams& first, std::string& error);

// One pass of the loop: the queued messages, a rebuild when the parameters changed, and, when
// something changed, the view, the panel and the swap. Never waits. Returns false once the
// window has been closed.
bool workshopPass();

// How long the loop may wait for a message before the next pass: 0 when a frame is due now,
// a short time while something animates or is looked at (a text field's cursor, a held
// widget, a file chooser), INFINITE when nothing will change without a message. The welding
// posts one when it ends.
DWORD idleWait();

// Waits for a message, or for idleWait() to run out, as a Windows program waits in its
// message loop.
void waitForNextPass();

// The panel's own part of a pass: ImGui's frame, the panel, and its drawing over the view.
void panelFrame();

// Leaves ImGui and closes the window: exactly what openWorkshop did, and resets the state, so
// that the workshop may be opened again.
void closeWorkshop();

// --- parts of a pass, each in its own file
bool pumpMessages(State& s);                // input_routing.cpp: true when a message was taken
void rebuildIfChanged(State& s);            // tree_building.cpp
void takeCounts(State& s);                  // tree_building.cpp: the last rebuild's counts into stats
bool countsReady(const State& s);           // tree_building.cpp: the welding has ended, not yet taken
void endWelding(State& s);                  // tree_building.cpp: waits for the welding thread to end
void drawView(State& s);                    // tree_view.cpp
void drawPanel(State& s);                   // panel.cpp
void remember(State& s, const std::string& name);  // panel.cpp: where the widget just drawn is
void saveScreenshot(State& s);              // actions.cpp (the view without the panel)
void exportTree(State& s);                  // actions.cpp
void exportLods(State& s);                  // actions.cpp: the levels of s.lods, as one set of files
// actions.cpp: the check every export makes first; false, with the refusal on the panel, when
// the tree on show is drawn with a texture that could not be read.
bool exportAllowed(State& s);
void saveParams(State& s);                  // actions.cpp
void loadParams(State& s);                  // actions.cpp
void openChooser(State& s, ChooserFor purpose);  // actions.cpp
bool takeChooserAnswer(State& s);           // actions.cpp: true when an open chooser ended
// A parameter change the user made: one undo step from `before` to the current set.
void commitChange(State& s, const trees::TreeParams& before);
bool undoChange(State& s);
bool redoChange(State& s);

}  // namespace workshop
