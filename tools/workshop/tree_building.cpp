// Rebuilding the tree on show: its display lists, then its counts, read from the triangles GL
// draws of the lists (the same recording and welding the export makes, so the counts are the
// export's). The welding runs beside the drawing of the view that shows the new tree.
#include <chrono>
#include <future>
#include <memory>
#include <system_error>
#include <utility>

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

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Records the triangles GL draws of the new lists, and welds them on another thread while the
// view is drawn; the panel takes the counts (takeCounts).
void countTriangles(State& s, double msSoFar) {
  s.stats.parts.clear();
  s.stats.vertices = s.stats.triangles = 0;
  s.stats.buildMs = msSoFar;
  mesh_capture::TriangleSoup soup;
  std::string error;
  const Clock::time_point start = Clock::now();
  if (!s.recorder || !tree_export::recordSubject(*s.recorder, subjectOf(s.built), soup, error)) {
    s.status = "cannot count the triangles: " + error;
    s.statusIsError = true;
    return;
  }
  s.stats.buildMs += msBetween(start, Clock::now());
  auto recorded = std::make_shared<mesh_capture::TriangleSoup>(std::move(soup));
  const auto weld = [recorded] {
    const Clock::time_point weldStart = Clock::now();
    PendingCounts counts;
    tree_export::weldRecording(*recorded, counts.model);
    counts.ms = msBetween(weldStart, Clock::now());
    return counts;
  };
  try {
    s.pendingCounts = std::async(std::launch::async, weld);
  } catch (const std::system_error&) {
    s.pendingCounts = std::async(std::launch::deferred, weld);  // no thread to be had: when taken
  }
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
  takeCounts(s);  // a count still running belongs to the lists about to go
  const Clock::time_point start = Clock::now();
  s.built = s.params;
  s.everBuilt = true;
  tree_export::rebuildTreeLists(subjectOf(s.built));
  countTriangles(s, msBetween(start, Clock::now()));
}

void takeCounts(State& s) {
  if (!s.pendingCounts.valid()) return;
  const PendingCounts counts = s.pendingCounts.get();
  const tree_export::Model& model = counts.model;
  for (const auto& part : model.parts)
    s.stats.parts.push_back({tree_export::materialNameOf(part.texture), part.vertices.size(), part.triangleCount()});
  s.stats.vertices = model.vertexCount();
  s.stats.triangles = model.triangleCount();
  s.stats.buildMs += counts.ms;
}

}  // namespace workshop
