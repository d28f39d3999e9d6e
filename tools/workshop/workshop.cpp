#include "tools/workshop/workshop.h"

#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include <chrono>

#include "app/demo.h"
#include "framework/framework.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/textures.h"
#include "tools/workshop/imgui_input.h"
#include "tools/workshop/panel_cache.h"

namespace workshop {
namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point gLastFrame;
Clock::time_point gLastRateShown;
PanelCache gPanelCache;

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

}  // namespace

State& state() {
  static State s;
  return s;
}

bool openWorkshop(const std::string& dataDir, const trees::TreeParams& first, std::string& error) {
  State& s = state();
  s.dataDir = dataDir;
  OGLWINDOWSETTING(ARROW, "", GENERIC, "");
  CREATEOGLWINDOW(kTitle, kWindowWidth, kWindowHeight, 32, false);
  // The demo's GL start-up and light.
  OPENGL_INIT(100.0, 0.0, 0.0, 0.0, 0.0);
  SETGLREFRACTIVE();
  SETGLLIGHT(GL_LIGHT0, 0.0f, 0.0f, 0.0f, 0.1f);
  if (!trees::findTextureFiles(dataDir, error) ||
      !trees::loadTexturesAndTrees(trees::subjectOf(first), dataDir, error))
    return false;
  // A texture that could not be read leaves the tree untextured on show; the export that
  // would write it so is refused, and the panel says why from the start.
  std::string unread;
  if (!trees::checkTextures(trees::subjectOf(first), unread)) {
    s.status = unread;
    s.statusIsError = true;
  }
  s.recorder = std::make_unique<mesh_capture::TriangleRecorder>();

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // the panel's layout is fixed: nothing to remember between runs
  setUpPanelInput(io);
  ImGui_ImplOpenGL2_Init();
  gLastFrame = Clock::now();

  s.params = first;
  rebuildIfChanged(s);
  return true;
}

bool workshopPass() {
  State& s = state();
  pumpMessages(s);
  if (!ACTIVE) return false;
  rebuildIfChanged(s);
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
  return ACTIVE;
}

void panelFrame() {
  State& s = state();
  takeCounts(s);
  newPanelFrame();
  drawPanel(s);
  ImGui::Render();
  gPanelCache.draw(*ImGui::GetDrawData(), s.panel);
}

void closeWorkshop() {
  State& s = state();
  takeCounts(s);
  s.recorder.reset();
  gPanelCache.release();
  ImGui_ImplOpenGL2_Shutdown();
  ImGui::DestroyContext();
  DELETEOGLWINDOW();
}

}  // namespace workshop
