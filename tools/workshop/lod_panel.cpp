// The panel's levels of detail: a switch between the tree as built and its far levels, the
// frame that says the levels are being built, and a table of the levels once they are.
#include <imgui.h>

#include <cstdio>
#include <string>

#include "tools/workshop/lod_levels.h"

namespace workshop {
namespace {

void levelSwitch(State& s) {
  static const char* const kNames[trees::kLodLevels] = {"tree", "LOD1", "LOD2", "LOD3"};
  ImGui::TextUnformatted("Level shown:");
  int level = s.levelShown;
  for (int k = 0; k < trees::kLodLevels; ++k) {
    ImGui::SameLine();
    ImGui::RadioButton(kNames[k], &level, k);
    remember(s, "level " + std::to_string(k));
  }
  s.levelShown = level;
}

void levelTable(State& s) {
  const LodLevels& lods = *s.lods;
  ImGui::Text("levels of detail, built in %.0f ms:", lods.buildMs);
  if (!ImGui::BeginTable("levels", 4, ImGuiTableFlags_SizingFixedFit)) return;
  ImGui::TableSetupColumn("level");
  ImGui::TableSetupColumn("triangles");
  ImGui::TableSetupColumn("texture");
  ImGui::TableSetupColumn("from coverage");
  ImGui::TableHeadersRow();
  for (int k = 0; k < trees::kLodLevels; ++k) {
    const LodRow& row = lods.rows[static_cast<std::size_t>(k)];
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::Text("LOD%d", k);
    ImGui::TableNextColumn();
    ImGui::Text("%zu", row.triangles);
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(row.texture.c_str());
    ImGui::TableNextColumn();
    if (k == 0)
      ImGui::TextUnformatted("-");
    else
      ImGui::Text("below %.4f", row.takesOver);
    remember(s, "level row " + std::to_string(k));
  }
  ImGui::EndTable();
}

}  // namespace

void lodPanel(State& s) {
  levelSwitch(s);
  // A build takes a moment: this frame says so, and the next pass builds.
  if (lodsWanted(s)) {
    ImGui::TextUnformatted("building levels of detail...");
    s.lodsAnnounced = true;
  }
  if (s.lods) levelTable(s);
}

}  // namespace workshop
