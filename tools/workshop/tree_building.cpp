// Rebuilding the tree on show: its display lists, then its counts, read from the triangles GL
// draws of the lists (the same recording and welding the export makes, so the counts are the
// export's). The welding runs beside the drawing of the view that shows the new tree.
#include <chrono>
#include <exception>
#include <future>
#include <string>
#include <memory>
#include <system_error>
#include <thread>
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
  auto weld = std::make_shared<std::packaged_task<PendingCounts()>>([recorded, weldWith = s.weld] {
    const Clock::time_point weldStart = Clock::now();
    PendingCounts counts;
    weldWith(*recorded, counts.model);
    counts.ms = msBetween(weldStart, Clock::now());
    return counts;
  });
  s.pendingCounts = weld->get_future();
  if (s.welder.joinable()) s.welder.join();  // taking the last counts ended it already
  try {
    // The task makes the counts ready (or holds the welding's exception) before the message
    // goes, so the pass that the message wakes finds them.
    s.welder = std::thread([weld] {
      (*weld)();
      PostMessageA(HWINDOW, WM_NULL, 0, 0);
    });
  } catch (const std::system_error&) {
    (*weld)();  // no thread to be had: the counts are made here and now
  }
}

// The counts of the last rebuild, or false with the reason the welding gave; an exception from
// the other thread reaches this one through the future.
bool takeWelded(State& s, PendingCounts& counts, std::string& error) {
  if (s.welder.joinable()) s.welder.join();  // it posts and ends once the counts are ready
  try {
    counts = s.pendingCounts.get();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
  } catch (...) {
    error = "an unknown error";
  }
  return false;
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
  PendingCounts counts;
  std::string error;
  if (!takeWelded(s, counts, error)) {
    s.status = "cannot count the triangles: " + error;
    s.statusIsError = true;
    // Back to the last tree whose counts were made (rebuilt in the next pass), unless that is
    // the one just tried.
    if (s.everCounted) {
      if (!(s.lastCounted == s.built)) s.params = s.lastCounted;
      s.stats = s.lastCountedStats;
    }
    return;
  }
  const trees::Model& model = counts.model;
  for (const auto& part : model.parts)
    s.stats.parts.push_back({trees::materialNameOf(part.texture), part.vertices.size(), part.triangleCount()});
  s.stats.vertices = model.vertexCount();
  s.stats.triangles = model.triangleCount();
  s.stats.buildMs += counts.ms;
  s.everCounted = true;
  s.lastCounted = s.built;
  s.lastCountedStats = s.stats;
}

void endWelding(State& s) {
  if (s.pendingCounts.valid()) s.pendingCounts.wait();
  if (s.welder.joinable()) s.welder.join();
  s.pendingCounts = {};
}

bool countsReady(const State& s) {
  return s.pendingCounts.valid() &&
         s.pendingCounts.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

}  // namespace workshop
