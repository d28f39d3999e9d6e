// Rebuilding the tree on show: its display lists, then its counts, read from the triangles GL
// draws of the lists (the same recording the export makes, so the counts are the export's).
#include <chrono>

#include "framework/framework.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/treeexport/tree_capture.h"
#include "tools/workshop/tree_subject.h"
#include "tools/workshop/workshop.h"

namespace workshop {
namespace {

std::size_t power(std::size_t base, int exponent) {
  std::size_t n = 1;
  for (int i = 0; i < exponent; ++i) n *= base;
  return n;
}

void countTriangles(State& s) {
  s.stats.parts.clear();
  s.stats.vertices = s.stats.triangles = 0;
  tree_export::Model model;
  std::string error;
  if (!s.recorder || !tree_export::captureModel(*s.recorder, subjectOf(s.built), model, error)) {
    s.status = "cannot count the triangles: " + error;
    s.statusIsError = true;
    return;
  }
  for (std::size_t i = 0; i < model.parts.size(); ++i)
    s.stats.parts.push_back({model.materials[i].name, model.parts[i].vertices.size(),
                             model.parts[i].triangleCount()});
  s.stats.vertices = model.vertexCount();
  s.stats.triangles = model.triangleCount();
}

}  // namespace

std::size_t estimatedTriangles(const tree_params::TreeParams& p) {
  // A cone of N segments is a strip of 2N + 2 corners: 4N + 2 triangles; a leaf card 2.
  if (p.kind == tree_params::Kind::Branching) {
    const std::size_t k = static_cast<std::size_t>(p.branching.pieces);
    const std::size_t cones = 1 + 2 * (k + power(k, 2) + power(k, 3) + power(k, 4));
    const std::size_t cards = power(k, 3) + power(k, 4);
    return cones * (4 * 10 + 2) + 2 * cards;
  }
  // A fractal tree: a branch at each fork and at each of the 3^levels ends, and 8 leaves at
  // every end.
  const std::size_t ends = power(3, p.random.levels);
  const std::size_t branches = (ends - 1) / 2 + ends;
  return branches * (4 * static_cast<std::size_t>(p.random.quality) + 2) + 16 * ends;
}

void rebuildIfChanged(State& s) {
  if (s.everBuilt && s.params == s.built) return;
  if (s.awaitingConfirmation) return;
  const std::size_t estimate = estimatedTriangles(s.params);
  if (estimate > s.heavyTriangles && !s.announcedBuild) {
    s.awaitingConfirmation = true;
    s.pendingEstimate = estimate;
    return;
  }
  if (estimate > kAnnouncedTriangles && !s.announcedBuild) {
    // This frame shows that a long build is coming; the next one runs it.
    s.announcedBuild = true;
    s.pendingEstimate = estimate;
    return;
  }
  s.announcedBuild = false;
  const auto start = std::chrono::steady_clock::now();
  s.built = s.params;
  s.everBuilt = true;
  tree_export::rebuildTreeLists(subjectOf(s.built));
  countTriangles(s);
  s.stats.buildMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace workshop
