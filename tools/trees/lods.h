// Levels of detail of one tree, for placing many trees in a game: the tree as exported
// (LOD0), the same skeleton with fewer segments around every branch (LOD1), fewest segments
// without the thinnest twigs and, where its budget needs it, with fewer, larger leaf cards
// (LOD2), and an impostor of a few crossed quads (LOD3), each
// with the screen coverage below which it may stand in for the level before it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/file_replacement.h"
#include "tools/trees/leaf_reduction.h"
#include "tools/trees/model.h"
#include "tools/trees/silhouette.h"
#include "tools/trees/subject.h"

namespace trees {

inline constexpr int kLodLevels = 4;

// The triangle budgets of LOD1 and LOD2 as shares of LOD0's triangles.
inline constexpr double kLod1Share = 0.60;
inline constexpr double kLod2Share = 0.25;

// How screen coverage is derived: each level's silhouette is compared with LOD0's at
// kCoveragePixels from kCoverageViews directions around the tree, and a level is shown once
// its outline lies on average within one pixel of LOD0's on a screen kScreenRows high.
// Coverage is the share of the screen's height the tree spans (its Bounds::extent(): its
// height, or the diagonal of its footprint when that is larger).
inline constexpr int kCoveragePixels = 64;
inline constexpr int kCoverageViews = 4;
inline constexpr double kScreenRows = 1080.0;

struct LodLevel {
  Model model;
  int segments = 0;          // around a branch (0 for the impostor)
  LeafReduction leaves;      // LOD1's and LOD2's leaf cards before and after
  double deviation = 0.0;    // mean outline distance from LOD0 at kCoveragePixels, pixels
  float screenCoverage = 0;  // the smallest coverage at which this level is shown
};

struct LodChain {
  std::array<LodLevel, kLodLevels> levels;
};

// The segments around a branch LOD0..LOD2 are built with, from the tree's own count: all,
// two fifths, one (10, 4, 1 for the demo's trees).
std::array<int, 3> lodSegments(int ownSegments);

// Builds every level of the subject (any choice but the scene) into models. Needs a current
// GL context with the textures loaded and the subject's lists built (buildTrees); LOD0 is
// exactly what captureModel records. The other levels are built through rebuildTreeLists, so
// a subject made from parameters has its own lists built again afterwards, as they were.
// False with `error` when the scene is given, or recording or drawing fails.
bool buildLods(mesh_capture::TriangleRecorder& recorder, const Subject& subject, LodChain& chain,
               std::string& error);

// Compares each level's silhouette with LOD0's (mean outline deviation at kCoveragePixels
// over kCoverageViews views) and sets every level's deviation and screen coverage.
void measureCoverage(LodChain& chain);

// The node or file name of a level: "<name>_LOD<k>".
std::string lodName(const std::string& name, int level);

// The files of the chain's export to `path`: a .glb with the levels as nodes tree_LOD0..3
// chained by MSFT_lod, or for .obj one set per level (<stem>_LOD<k>.obj with its .mtl and
// PNGs) beside `path`. False with `error` for another extension or when encoding fails.
bool encodeLodFiles(const LodChain& chain, const std::string& path, std::vector<OutputFile>& files,
                    std::string& error);

}  // namespace trees
