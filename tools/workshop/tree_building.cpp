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
#include "tools/trees/building.h"
#include "tools/trees/capture.h"
#include "tools/trees/triangle_estimate.h"
#include "tools/trees/subject.h"
#include "tools/workshop/workshop.h"

namespace workshop {
namespace {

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
  if (!s.recorder || !trees::recordSubject(*s.recorder, trees::subjectOf(s.built), soup, error)) {
    s.status = "cannot count the triangles: " + error;
    s.statusIsError = true;
    return;
  }
  s.stats.buildMs += msBetween(start, Clock::now());
  auto recorded = std::make_shared<mesh_capture::TriangleSoup>(std::move(soup));
  const auto weld = [recorded] {
    const Clock::time_point weldStart = Clock::now();
    PendingCounts counts;
    trees::weldRecording(*recorded, counts.model);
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

void rebuildIfChanged(State& s) {
  if (s.everBuilt && s.params == s.built) return;
  if (s.awaitingConfirmation) return;
  const std::size_t estimate = trees::estimatedTriangles(s.params);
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
  trees::rebuildTreeLists(trees::subjectOf(s.built));
  countTriangles(s, msBetween(start, Clock::now()));
}

void takeCounts(State& s) {
  if (!s.pendingCounts.valid()) return;
  const PendingCounts counts = s.pendingCounts.get();
  const trees::Model& model = counts.model;
  for (const auto& part : model.parts)
    s.stats.parts.push_back({trees::materialNameOf(part.texture), part.vertices.size(), part.triangleCount()});
  s.stats.vertices = model.vertexCount();
  s.stats.triangles = model.triangleCount();
  s.stats.buildMs += counts.ms;
}

}  // namespace workshop
