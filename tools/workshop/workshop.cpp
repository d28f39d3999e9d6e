#include "tools/workshop/workshop.h"

#include <imgui.h>
#include <imgui_impl_opengl2.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/demo.h"
#include "framework/framework.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/workshop/imgui_input.h"
#include "tools/workshop/panel_cache.h"

namespace workshop {
namespace {

using Clock = std::chrono::steady_clock;
Clock::time_point gLastFrame;
Clock::time_point gLastRateShown;
PanelCache gPanelCache;

// The textures are read by name from the working folder, as the demo reads them: enter the
// data folder for the load and come back.
bool loadTextures(const std::string& dataDir, std::string& error) {
  std::error_code fsError;
  for (const char* name : {"corteccia01.bmp", "Floor05.bmp", "pino.tga"}) {
    if (!std::filesystem::is_regular_file(std::filesystem::path(dataDir) / name, fsError)) {
      error = "no " + std::string(name) + " in " + dataDir + " (see --data)";
      return false;
    }
  }
  const std::filesystem::path here = std::filesystem::current_path(fsError);
  if (fsError || chdir(dataDir.c_str()) != 0) {
    error = "cannot enter " + dataDir;
    return false;
  }
  OPENGL_TEXTURE();
  if (chdir(here.c_str()) != 0) {
    error = "cannot return to " + here.string();
    return false;
  }
  return true;
}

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

bool openWorkshop(const std::string& dataDir, const tree_params::TreeParams& first, std::string& error) {
  State& s = state();
  s.dataDir = dataDir;
  OGLWINDOWSETTING(ARROW, "", GENERIC, "");
  CREATEOGLWINDOW(kTitle, kWindowWidth, kWindowHeight, 32, false);
  // The demo's GL start-up and light.
  OPENGL_INIT(100.0, 0.0, 0.0, 0.0, 0.0);
  SETGLREFRACTIVE();
  SETGLLIGHT(GL_LIGHT0, 0.0f, 0.0f, 0.0f, 0.1f);
  if (!loadTextures(dataDir, error)) return false;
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
