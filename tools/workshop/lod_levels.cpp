#include "tools/workshop/lod_levels.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/subject.h"

namespace workshop {
namespace {

// The sizes of the textures a level brings that LOD0 has not (the far leaves' and the
// impostor's atlases), or "-".
std::string addedTextures(const trees::Model& level, const trees::Model& lod0) {
  std::string sizes;
  for (const trees::Material& m : level.materials) {
    if (!m.hasImage) continue;
    bool known = false;
    for (const trees::Material& own : lod0.materials) known = known || (own.hasImage && own.image == m.image);
    if (known) continue;
    if (!sizes.empty()) sizes += ", ";
    sizes += std::to_string(m.image.width) + "x" + std::to_string(m.image.height);
  }
  return sizes.empty() ? "-" : sizes;
}

void dropLods(State& s) {
  s.lods.reset();
  s.levelShown = 0;
}

// Builds the chain of the tree on show with the workshop's recorder. The library builds the
// tree's lists again as they were, so the view and the counts stay those of the tree.
bool buildLevels(State& s, std::string& error) {
  const auto start = std::chrono::steady_clock::now();
  auto levels = std::make_unique<LodLevels>();
  levels->of = s.built;
  try {
    if (!s.recorder || !trees::buildLods(*s.recorder, trees::subjectOf(s.built), levels->chain, error)) return false;
    const trees::LodChain& chain = levels->chain;
    for (int k = 0; k < trees::kLodLevels; ++k) {
      if (k > 0) levels->drawings[k] = std::make_unique<trees::ModelDrawing>(chain.levels[k].model);
      levels->rows[k] = {chain.levels[k].model.triangleCount(),
                         addedTextures(chain.levels[k].model, chain.levels[0].model),
                         k == 0 ? 1.0f : chain.levels[k - 1].screenCoverage};
    }
  } catch (const std::exception& e) {
    error = e.what();  // out of memory, say: the workshop goes on with the tree alone
    return false;
  }
  levels->buildMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  s.lods = std::move(levels);
  s.framesWanted = std::max(s.framesWanted, kSettleFrames);  // the panel lays out its new table
  return true;
}

}  // namespace

bool lodsWanted(const State& s) {
  return s.everBuilt && !s.lods && (s.levelShown != 0 || s.lodExportRequested);
}

void updateLods(State& s) {
  if (s.lods && !(s.lods->of == s.built)) dropLods(s);
  // Refused before the levels are built for it, as the export of the tree alone is.
  if (s.lodExportRequested && !s.lods && !exportAllowed(s)) s.lodExportRequested = false;
  if (!lodsWanted(s)) s.lodsAnnounced = false;  // an announcement holds only for the next pass
  if (lodsWanted(s)) {
    if (!s.lodsAnnounced) return;  // the panel says it in this frame; the next pass builds
    s.lodsAnnounced = false;
    std::string error;
    if (!buildLevels(s, error)) {
      s.status = "cannot build the levels of detail: " + error;
      s.statusIsError = true;
      s.levelShown = 0;
      s.lodExportRequested = false;
      return;
    }
  }
  if (s.lodExportRequested && s.lods) {
    s.lodExportRequested = false;
    exportLods(s);
  }
}

bool drawShownLevel(const State& s) {
  if (s.levelShown <= 0 || s.levelShown >= trees::kLodLevels || !s.lods) return false;
  const auto& drawing = s.lods->drawings[static_cast<std::size_t>(s.levelShown)];
  if (!drawing) return false;
  drawing->draw(true);
  return true;
}

}  // namespace workshop
