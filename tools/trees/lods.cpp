#include "tools/trees/lods.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "tools/trees/building.h"
#include "tools/trees/capture.h"
#include "tools/trees/impostor.h"
#include "tools/trees/model_drawing.h"
#include "tools/trees/presets.h"
#include "tools/trees/wood_thinning.h"
#include "tools/trees/writers.h"

namespace trees {
namespace {

// The demo's trees as the trees made from parameters they are equal to, so that they can be
// built again with other segment counts.
Subject madeTreeOf(const Subject& o) {
  if (o.choice == Choice::Static)
    return subjectOf(presets()[static_cast<std::size_t>(std::clamp(o.staticIndex, 0, 2))].params);
  if (o.choice == Choice::Fractal)
    return subjectOf(presets()[3 + static_cast<std::size_t>(std::clamp(o.fractalIndex, 0, 4))].params);
  return o;
}

std::size_t foliageTriangles(const Model& model) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < model.parts.size() && i < model.materials.size(); ++i)
    if (model.materials[i].name == "foliage") n += model.parts[i].triangleCount();
  return n;
}

bool captureWith(mesh_capture::TriangleRecorder& recorder, const Subject& made, int segments, Model& model,
                 std::string& error) {
  rebuildTreeLists(made, segments);
  return captureModel(recorder, made, model, error);
}

// The share of a level's wood that its budget may take away: the trunk and the main limbs
// stay, whatever the leaves need.
constexpr std::size_t kWoodKeptPercent = 33;

// Brings `model` (a tree rebuilt with fewer segments) within `budget` triangles, into `fitted`.
// The thinnest wood goes first, as it adds least to the outline; where that is not enough
// the leaf cards are merged as far as the rest of the budget needs, since merging moves the
// crown's outline more than leaving out twigs does.
bool fitBudget(Model& model, std::size_t budget, Model& fitted, LeafReduction& leaves, std::string& error) {
  const std::size_t foliage = foliageTriangles(model);
  const std::size_t woodBefore = model.triangleCount() - foliage;
  if (model.triangleCount() > budget) {
    const std::size_t woodBudget = budget > foliage ? budget - foliage : 0;
    thinWood(model, std::max(woodBudget, woodBefore * kWoodKeptPercent / 100));
  }
  const std::size_t rest = model.triangleCount() - foliage;
  const std::size_t cards = budget > rest ? (budget - rest) / 2 : 1;
  return reduceLeafCards(model, cards, fitted, error, &leaves);
}

std::string stemAndFolder(const std::string& path, std::string& folder) {
  const std::size_t slash = path.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  folder = path.substr(0, start);
  const std::size_t dot = path.rfind('.');
  return path.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
}

}  // namespace

std::array<int, 3> lodSegments(int own) {
  own = std::max(own, 1);
  return {own, std::max(1, own * 2 / 5), 1};
}

std::string lodName(const std::string& name, int level) { return name + "_LOD" + std::to_string(level); }

bool buildLods(mesh_capture::TriangleRecorder& recorder, const Subject& subject, LodChain& chain,
               std::string& error) {
  chain = {};
  if (subject.choice == Choice::Scene) {
    error = "levels of detail are made of one tree, not the scene";
    return false;
  }
  const Subject made = madeTreeOf(subject);
  const auto segments = lodSegments(segmentsOf(made));
  if (!captureModel(recorder, subject, chain.levels[0].model, error)) return false;
  chain.levels[0].segments = segments[0];
  const std::size_t lod0 = chain.levels[0].model.triangleCount();

  // LOD1 and LOD2: fewer segments, then within their budgets (a tree of few segments to begin
  // with has little to gain from fewer).
  const double shares[] = {kLod1Share, kLod2Share};
  bool ok = true;
  for (int k = 1; k <= 2 && ok; ++k) {
    Model rebuilt;
    ok = captureWith(recorder, made, segments[k], rebuilt, error);
    const auto budget = static_cast<std::size_t>(std::floor(shares[k - 1] * static_cast<double>(lod0)));
    if (ok) ok = fitBudget(rebuilt, budget, chain.levels[k].model, chain.levels[k].leaves, error);
    chain.levels[k].segments = segments[k];
  }
  // The caller's own lists of a tree made from parameters come back as they were.
  if (subject.choice == Choice::Branching || subject.choice == Choice::Random) rebuildTreeLists(subject);
  if (!ok) return false;

  if (!makeImpostor(chain.levels[0].model, chain.levels[3].model, error)) return false;
  measureCoverage(chain);
  return true;
}

void measureCoverage(LodChain& chain) {
  const Model& reference = chain.levels[0].model;
  const Bounds frame = boundsOf(reference);
  const auto views = viewsAround(kCoverageViews, 0.0f, 0.0f);
  std::vector<std::unique_ptr<ModelDrawing>> drawings;
  std::vector<const ModelDrawing*> all;
  for (const LodLevel& level : chain.levels) {
    drawings.push_back(std::make_unique<ModelDrawing>(level.model));
    all.push_back(drawings.back().get());
  }
  const auto masks = silhouettesOf(all, frame, views, kCoveragePixels);
  for (int k = 0; k < kLodLevels; ++k) {
    double sum = 0.0;
    for (std::size_t i = 0; i < views.size(); ++i) sum += outlineDeviation(masks[0][i], masks[k][i]);
    chain.levels[k].deviation = sum / static_cast<double>(views.size());
  }
  // Level k takes over once the outline error it would make, which grows with the tree's
  // size on screen, is one pixel: at a sphere height of kCoveragePixels / deviation pixels.
  // Level k shows until level k + 1 takes over; the last level shows down to nothing.
  auto takesOver = [](double deviation) {
    if (!(deviation > 0.0)) return 1.0;
    return std::min(1.0, kCoveragePixels / deviation / kScreenRows);
  };
  double above = 1.0;
  for (int k = 0; k < kLodLevels; ++k) {
    const double next = k + 1 < kLodLevels ? std::min(above, takesOver(chain.levels[k + 1].deviation)) : 0.0;
    chain.levels[k].screenCoverage = static_cast<float>(next);
    above = next;
  }
}

bool encodeLodFiles(const LodChain& chain, const std::string& path, std::vector<OutputFile>& files,
                    std::string& error) {
  files.clear();
  Format format;
  if (!formatOf(path, format)) {
    error = "unknown extension of " + path + " (use .glb or .obj)";
    return false;
  }
  if (format == Format::Glb) {
    std::vector<LodModel> levels;
    for (int k = 0; k < kLodLevels; ++k)
      levels.push_back({&chain.levels[k].model, lodName("tree", k), chain.levels[k].screenCoverage});
    image_writer::Bytes glb;
    if (!encodeLodGlb(levels, glb, error)) return false;
    files.emplace_back(path, std::move(glb));
    return true;
  }
  std::string folder;
  const std::string stem = stemAndFolder(path, folder);
  const std::string ext = path.substr(path.rfind('.'));
  for (int k = 0; k < kLodLevels; ++k) {
    std::vector<OutputFile> level;
    if (!encodeObj(chain.levels[k].model, folder + lodName(stem, k) + ext, level, error)) return false;
    for (auto& file : level) files.push_back(std::move(file));
  }
  return true;
}

}  // namespace trees
