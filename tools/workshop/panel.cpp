// The panel: the kind of tree and its parameters (a slider and a typed entry each), the
// presets, undo and redo, statistics, levels of detail, export, screenshot and parameter files.
#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>

#include "tools/trees/presets.h"
#include "tools/workshop/lod_levels.h"
#include "tools/workshop/workshop.h"

namespace workshop {

void remember(State& s, const std::string& name) {
  const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
  s.items[name] = {a.x, a.y, b.x, b.y};
}

namespace {

constexpr float kPanelWidth = 380.0f;

// A slider drag is one step: from the set at the press to the set at the release.
void trackDrag(State& s) {
  if (ImGui::IsItemActivated()) s.editStart = s.params;
  if (ImGui::IsItemDeactivated()) commitChange(s, s.editStart);
}

// One parameter: a slider over its range and an entry that takes a typed value on Enter,
// bringing one outside the range into it and saying so.
void fieldRow(State& s, const trees::Field& f) {
  ImGui::PushID(f.key);
  ImGui::TextUnformatted(f.label);
  double value = f.get(s.params);
  ImGui::SetNextItemWidth(200.0f);
  if (f.isInteger()) {
    int v = static_cast<int>(value);
    if (ImGui::SliderInt("##slider", &v, static_cast<int>(f.lo), static_cast<int>(f.hi), "%d",
                         ImGuiSliderFlags_AlwaysClamp))
      f.set(s.params, v);
  } else {
    float v = static_cast<float>(value);
    const bool wide = f.hi - f.lo > 50.0 && f.lo > 0.0;
    if (ImGui::SliderFloat("##slider", &v, static_cast<float>(f.lo), static_cast<float>(f.hi), "%.3f",
                           ImGuiSliderFlags_AlwaysClamp | (wide ? ImGuiSliderFlags_Logarithmic : 0)))
      f.set(s.params, v);
  }
  remember(s, std::string(f.key) + " slider");
  trackDrag(s);
  ImGui::SameLine();
  ImGui::SetNextItemWidth(110.0f);
  double typed = f.get(s.params);
  if (ImGui::InputDouble("##entry", &typed, 0.0, 0.0, f.isInteger() ? "%.0f" : "%.4g",
                         ImGuiInputTextFlags_EnterReturnsTrue)) {
    const trees::TreeParams before = s.params;
    const double clamped = trees::clampToField(f, typed);
    f.set(s.params, clamped);
    s.clampNote = clamped == typed ? std::string()
                                   : std::string(f.label) + ": the range is " + trees::rangeText(f);
    commitChange(s, before);
  }
  remember(s, std::string(f.key) + " entry");
  ImGui::PopID();
}

void kindChoice(State& s) {
  int kind = s.params.kind == trees::Kind::Branching ? 0 : 1;
  const int was = kind;
  ImGui::RadioButton("branching (TREE)", &kind, 0);
  remember(s, "kind branching");
  ImGui::SameLine();
  ImGui::RadioButton("random (TREEFRACTAL3D)", &kind, 1);
  remember(s, "kind random");
  if (kind != was) {
    const trees::TreeParams before = s.params;
    s.params.kind = kind == 0 ? trees::Kind::Branching : trees::Kind::Random;
    commitChange(s, before);
  }
}

void presetButtons(State& s) {
  ImGui::TextUnformatted("Presets: the demo's trees");
  int i = 0;
  for (const trees::Preset& p : trees::presets()) {
    if (i++ % 3 != 0) ImGui::SameLine();
    if (ImGui::Button(p.name.c_str(), ImVec2(110, 0))) {
      const trees::TreeParams before = s.params;
      s.params = p.params;
      commitChange(s, before);
    }
    remember(s, "preset " + p.name);
  }
}

void undoButtons(State& s) {
  ImGui::BeginDisabled(s.undo.undoSteps() == 0);
  if (ImGui::Button("Undo (Ctrl+Z)")) undoChange(s);
  ImGui::EndDisabled();
  ImGui::SameLine();
  ImGui::BeginDisabled(s.undo.redoSteps() == 0);
  if (ImGui::Button("Redo (Ctrl+Y)")) redoChange(s);
  ImGui::EndDisabled();
}

void statistics(const State& s) {
  if (s.pendingCounts.valid())
    ImGui::TextUnformatted("counting the triangles...");
  else
    ImGui::Text("%zu vertices, %zu triangles", s.stats.vertices, s.stats.triangles);
  for (const auto& p : s.stats.parts)
    ImGui::Text("  %s: %zu vertices, %zu triangles", p.material.c_str(), p.vertices, p.triangles);
  ImGui::Text("last build %.1f ms, %.0f frames per second", s.stats.buildMs, s.stats.framesPerSecond);
}

// The export path's extension follows the chosen format.
void setExtension(std::string& path, const char* extension) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
  path += extension;
}

// A button that opens the desktop's file chooser for a path, beside the typed path and its
// own button; none when the desktop has no chooser. One chooser is open at a time.
void chooserButton(State& s, bool available, const char* label, const char* name, ChooserFor purpose) {
  if (!available) return;
  ImGui::SameLine();
  ImGui::BeginDisabled(s.chooser != nullptr);
  if (ImGui::Button(label)) openChooser(s, purpose);
  ImGui::EndDisabled();
  remember(s, name);
}

// The width left on the row for a text field followed by these buttons.
float widthBeside(std::initializer_list<const char*> buttons) {
  const ImGuiStyle& style = ImGui::GetStyle();
  float used = 0.0f;
  for (const char* label : buttons)
    used += ImGui::CalcTextSize(label).x + 2 * style.FramePadding.x + style.ItemSpacing.x;
  return std::max(60.0f, ImGui::GetContentRegionAvail().x - used);
}

void files(State& s) {
  int format = s.exportFormat == ExportFormat::Glb ? 0 : 1;
  const int was = format;
  ImGui::RadioButton(".glb", &format, 0);
  ImGui::SameLine();
  ImGui::RadioButton(".obj", &format, 1);
  if (format != was) {
    s.exportFormat = format == 0 ? ExportFormat::Glb : ExportFormat::Obj;
    setExtension(s.exportPath, format == 0 ? ".glb" : ".obj");
  }
  const bool chooser = !chooserCommand({}).empty();
  const float pathWidth = chooser ? 150.0f : 250.0f;
  // The export's row holds one button more: Export LODs writes the tree's levels of detail.
  ImGui::SetNextItemWidth(chooser ? 120.0f : 200.0f);
  ImGui::InputText("##export path", &s.exportPath);
  remember(s, "export path");
  ImGui::SameLine();
  if (ImGui::Button("Export")) s.exportRequested = true;
  remember(s, "export");
  ImGui::SameLine();
  if (ImGui::Button("Export LODs")) s.lodExportRequested = true;
  remember(s, "export lods");
  chooserButton(s, chooser, "Export...", "export chooser", ChooserFor::Export);

  ImGui::SetNextItemWidth(pathWidth);
  ImGui::InputText("##screenshot path", &s.screenshotPath);
  remember(s, "screenshot path");
  ImGui::SameLine();
  if (ImGui::Button("Screenshot")) s.screenshotRequested = true;
  remember(s, "screenshot");
  chooserButton(s, chooser, "Screenshot...", "screenshot chooser", ChooserFor::Screenshot);

  // Four buttons follow: the path takes what they leave of the row.
  ImGui::SetNextItemWidth(chooser ? widthBeside({"Save", "Load", "Save...", "Load..."}) : pathWidth);
  ImGui::InputText("##params path", &s.paramsPath);
  remember(s, "params path");
  ImGui::SameLine();
  if (ImGui::Button("Save")) saveParams(s);
  remember(s, "save");
  ImGui::SameLine();
  if (ImGui::Button("Load")) loadParams(s);
  remember(s, "load");
  chooserButton(s, chooser, "Save...", "save chooser", ChooserFor::Save);
  chooserButton(s, chooser, "Load...", "load chooser", ChooserFor::Load);
  if (s.chooser) ImGui::TextUnformatted("The file chooser is open.");
}

// A tree above the heavy limit waits here until the user says to build it or goes back.
void confirmHeavyTree(State& s) {
  if (s.awaitingConfirmation && !ImGui::IsPopupOpen("Build a heavy tree?")) ImGui::OpenPopup("Build a heavy tree?");
  if (ImGui::BeginPopupModal("Build a heavy tree?", nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
    ImGui::Text("This tree has about %zu triangles: building it takes a while.", s.pendingEstimate);
    const bool build = ImGui::Button("Build");
    remember(s, "build heavy");
    if (build) {
      s.awaitingConfirmation = false;
      s.announcedBuild = true;  // asked and answered: the next pass builds it
      ImGui::CloseCurrentPopup();
    }
    ImGui::SameLine();
    const bool goBack = ImGui::Button("Go back");
    remember(s, "go back");
    if (goBack) {
      s.awaitingConfirmation = false;
      s.params = s.built;
      ImGui::CloseCurrentPopup();
    }
    ImGui::EndPopup();
  }
}

}  // namespace

void drawPanel(State& s) {
  ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(kPanelWidth, 0), ImGuiCond_Always);
  // The panel cache clears the window's background, opaque, before ImGui draws: a software
  // rasterizer fills that faster than ImGui's blended, textured rectangle.
  ImGui::Begin("Tree", nullptr,
               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                   ImGuiWindowFlags_NoBackground);
  kindChoice(s);
  ImGui::Separator();
  for (const trees::Field& f : trees::fieldsOf(s.params.kind)) fieldRow(s, f);
  if (!s.clampNote.empty()) ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.3f, 1.0f), "%s", s.clampNote.c_str());
  ImGui::Separator();
  presetButtons(s);
  undoButtons(s);
  ImGui::Separator();
  statistics(s);
  ImGui::Separator();
  lodPanel(s);
  ImGui::Separator();
  files(s);
  if (!s.status.empty())
    ImGui::TextColored(s.statusIsError ? ImVec4(1.0f, 0.4f, 0.4f, 1.0f) : ImVec4(0.6f, 1.0f, 0.6f, 1.0f), "%s",
                       s.status.c_str());
  // The export runs in the next pass, after this frame has shown that it is coming.
  if (s.exportRequested || (s.lodExportRequested && s.lods)) ImGui::TextUnformatted("Exporting...");
  if (s.announcedBuild)
    ImGui::Text("Building a tree of about %zu triangles...", s.pendingEstimate);
  const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
  s.panel = {pos.x, pos.y, pos.x + size.x, pos.y + size.y};
  ImGui::End();
  confirmHeavyTree(s);
}

}  // namespace workshop
