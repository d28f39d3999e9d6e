#include "tools/workshop/workshop.h"

#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <utility>

#include "app/demo.h"
#include "framework/framework.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/capture.h"
#include "tools/trees/gl_window.h"
#include "tools/trees/textures.h"
#include "tools/workshop/imgui_input.h"
#include "tools/workshop/lod_levels.h"
#include "tools/workshop/panel_cache.h"

namespace workshop {
namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point gLastFrame;
Clock::time_point gLastRateShown;
PanelCache gPanelCache;

// What openWorkshop has set up, so that closeWorkshop undoes that and nothing else.
struct Started {
  bool window = false;
  bool imguiContext = false;
  bool imguiRenderer = false;
};
Started gStarted;

// An open file chooser's answer is looked for this often: soon after it closes, at no cost.
constexpr DWORD kChooserPollMs = 50;
// A held widget may change with time alone (a slider held at its end); a text field's cursor
// blinks. Either gets a frame this often with no input.
constexpr DWORD kHeldWidgetMs = 50;
constexpr DWORD kCursorBlinkMs = 200;

void newPanelFrame() {
  ImGuiIO& io = ImGui::GetIO();
  RECT client{};
  GetClientRect(HWINDOW, &client);
  io.DisplaySize = ImVec2(static_cast<float>(client.right - client.left),
                          static_cast<float>(client.bottom - client.top));
  const Clock::time_point now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - gLastFrame).count();
  gLastFrame = now;
  io.DeltaTime = seconds > 0.0 ? static_cast<float>(seconds) : 1.0f / 60.0f;
  if (now - gLastRateShown >= state().rateShownEvery) {
    gLastRateShown = now;
    state().stats.framesPerSecond = io.Framerate;
  }
  ImGui_ImplOpenGL2_NewFrame();
  ImGui::NewFrame();
}

// Something that the next frame must show, beyond input: a rebuild to make, a step announced
// for the next pass, the welding's counts, the popup of a heavy tree.
bool frameDue(const State& s) {
  // A heavy tree waiting for the user's answer is no news: its question is on show.
  const bool rebuild = !s.everBuilt || (s.params != s.built && !s.awaitingConfirmation);
  return s.framesWanted > 0 || rebuild || s.announcedBuild || s.exportRequested || s.screenshotRequested ||
         s.lodExportRequested || lodsWanted(s) || countsReady(s);
}

bool openSteps(const std::string& dataDir, const trees::TreeParams& first, std::string& error) {
  State& s = state();
  s.dataDir = dataDir;
  std::error_code failed;
  s.startFolder = std::filesystem::current_path(failed).string();
  // The files first: a folder without them needs no window to say so.
  if (!trees::findTextureFiles(dataDir, error)) return false;
  gStarted.window = true;  // a half-made window is closed as well
  if (!trees::openGlWindow(kTitle, kWindowWidth, kWindowHeight, error)) return false;
  if (!trees::loadTexturesAndTrees(trees::subjectOf(first), dataDir, error)) return false;
  // A texture that could not be read leaves the tree untextured on show; the export that
  // would write it so is refused, and the panel says why from the start.
  std::string unread;
  if (!trees::checkTextures(trees::subjectOf(first), unread)) {
    s.status = unread;
    s.statusIsError = true;
  }
  s.recorder = std::make_unique<mesh_capture::TriangleRecorder>();

  if (!IMGUI_CHECKVERSION() || !ImGui::CreateContext()) {
    error = "cannot start the panel (Dear ImGui)";
    return false;
  }
  gStarted.imguiContext = true;
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panel's layout is fixed: nothing to remember between runs
  setUpPanelInput(io);
  if (!ImGui_ImplOpenGL2_Init()) {
    error = "cannot start the panel's OpenGL drawing (Dear ImGui)";
    return false;
  }
  gStarted.imguiRenderer = true;
  gLastFrame = Clock::now();

  s.params = first;
  rebuildIfChanged(s);
  s.framesWanted = kSettleFrames;  // ImGui lays the panel out over its first frames
  return true;
}

}  // namespace

State& state() {
  static State s;
  return s;
}

bool openWorkshop(const std::string& dataDir, const trees::TreeParams& first, std::string& error) {
  state().weld = trees::weldRecording;
  return openSteps(dataDir, first, error);
}

bool workshopPass() {
  State& s = state();
  if (pumpMessages(s)) s.framesWanted = kSettleFrames;
  if (takeChooserAnswer(s)) s.framesWanted = kSettleFrames;
  if (!ACTIVE) return false;
  if (!frameDue(s)) return true;
  if (s.framesWanted > 0) --s.framesWanted;
  const bool wasAwaiting = s.awaitingConfirmation;
  rebuildIfChanged(s);
  if (s.awaitingConfirmation && !wasAwaiting) s.framesWanted = kSettleFrames;  // the question opens
  updateLods(s);
  drawView(s);
  if (s.screenshotRequested) {
    s.screenshotRequested = false;
    saveScreenshot(s);
  }
  if (s.exportRequested) {
    s.exportRequested = false;
    exportTree(s);
  }
  panelFrame();
  SwapBuffers(DCWINDOW);
  ++s.framesDrawn;
  return ACTIVE;
}

DWORD idleWait() {
  const State& s = state();
  if (frameDue(s)) return 0;
  if (s.chooser) return kChooserPollMs;
  if (!gStarted.imguiContext) return INFINITE;
  if (ImGui::IsAnyItemActive()) return ImGui::GetIO().WantTextInput ? kCursorBlinkMs : kHeldWidgetMs;
  return INFINITE;
}

void waitForNextPass() {
  const DWORD wait = idleWait();
  if (wait == 0) return;
  // Time running out is news too: whatever asked for the time-out gets its frame.
  if (MsgWaitForMultipleObjects(0, nullptr, FALSE, wait, QS_ALLINPUT) == WAIT_TIMEOUT && wait != INFINITE)
    state().framesWanted = std::max(state().framesWanted, 1);
}

void panelFrame() {
  State& s = state();
  // Counts still being welded are shown as such; the welding's end wakes the loop for them.
  if (countsReady(s)) takeCounts(s);
  newPanelFrame();
  drawPanel(s);
  ImGui::Render();
  gPanelCache.draw(*ImGui::GetDrawData(), s.panel);
}

void closeWorkshop() {
  State& s = state();
  endWelding(s);  // the welding thread ends before the process does
  if (gStarted.imguiRenderer) {
    gPanelCache.release();
    ImGui_ImplOpenGL2_Shutdown();
  }
  if (gStarted.imguiContext) ImGui::DestroyContext();
  State fresh;
  s = std::move(fresh);
  if (gStarted.window) DELETEOGLWINDOW();
  gStarted = Started{};
}

}  // namespace workshop
