// The tree workshop at 1280 by 800 on the offscreen driver: what a parameter change costs until
// it is on screen (rebuilding the lists, counting the triangles GL draws of them, the view, the
// panel, the swap, GL finished), and the panel's own cost per frame (ImGui's frame and its
// drawing), both when it stays the same and when it changes every frame. Run from app/data
// (make bench does).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "framework/framework.h"
#include "tools/trees/presets.h"
#include "tools/workshop/workshop.h"

namespace {

bool openOnce() {
  static const bool open = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    return workshop::openWorkshop(".", trees::presets()[3].params, error);
  }();
  return open;
}

// A change to preset N and the first frame that shows it.
void BM_RebuildAndFirstFrame(benchmark::State& bench, int preset) {
  if (!openOnce()) {
    bench.SkipWithError("the workshop did not open (run from app/data)");
    return;
  }
  workshop::State& s = workshop::state();
  const trees::TreeParams target = trees::presets()[preset].params;
  for (auto _ : bench) {
    bench.PauseTiming();
    s.params = trees::presets()[preset == 3 ? 4 : 3].params;
    workshop::workshopPass();
    glFinish();
    workshop::takeCounts(s);
    s.params = target;
    bench.ResumeTiming();
    workshop::workshopPass();
    glFinish();
    workshop::takeCounts(s);  // the welding beside the drawing, until its counts are in
  }
  bench.counters["triangles"] = static_cast<double>(s.stats.triangles);
  bench.counters["build_ms"] = s.stats.buildMs;
}

// A frame of preset N with nothing changed: the view, the panel and the swap; what a rebuild
// adds to is this.
void BM_FrameUnchanged(benchmark::State& bench, int preset) {
  if (!openOnce()) {
    bench.SkipWithError("the workshop did not open (run from app/data)");
    return;
  }
  workshop::state().params = trees::presets()[preset].params;
  workshop::workshopPass();
  glFinish();
  for (auto _ : bench) {
    workshop::state().framesWanted = 1;  // a pass with nothing new draws nothing: ask for the frame
    workshop::workshopPass();
    glFinish();
  }
}

void BM_PanelFrame(benchmark::State& bench) {
  if (!openOnce()) {
    bench.SkipWithError("the workshop did not open (run from app/data)");
    return;
  }
  workshop::workshopPass();
  glFinish();
  for (auto _ : bench) {
    workshop::panelFrame();
    glFinish();
  }
}

// The same with a panel that changes every frame (a line of its text), so that ImGui draws it
// every time: the cost of a frame while a slider is dragged or the pointer moves over it.
void BM_PanelFrameChanging(benchmark::State& bench) {
  if (!openOnce()) {
    bench.SkipWithError("the workshop did not open (run from app/data)");
    return;
  }
  workshop::State& s = workshop::state();
  s.status = "frame 0";
  workshop::workshopPass();
  glFinish();
  int frame = 0;
  for (auto _ : bench) {
    s.status = (++frame & 1) ? "frame 1" : "frame 2";
    workshop::panelFrame();
    glFinish();
  }
  s.status.clear();
}

// The same while a slider moves every frame (the fractal tree's quality, between two values): its
// grab, its value and the typed entry beside it change, as in a drag. The tree is not rebuilt.
void BM_PanelFrameSliderMoving(benchmark::State& bench) {
  if (!openOnce()) {
    bench.SkipWithError("the workshop did not open (run from app/data)");
    return;
  }
  workshop::State& s = workshop::state();
  s.params = trees::presets()[3].params;  // a fractal tree, whose panel has the quality slider
  workshop::workshopPass();
  glFinish();
  const trees::TreeParams shown = s.params;
  int frame = 0;
  for (auto _ : bench) {
    s.params.random.quality = shown.random.quality + (++frame & 1);
    workshop::panelFrame();
    glFinish();
  }
  s.params = shown;
}

}  // namespace

BENCHMARK_CAPTURE(BM_RebuildAndFirstFrame, default_fractal, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_RebuildAndFirstFrame, static_tree_2, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_FrameUnchanged, default_fractal, 3)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_FrameUnchanged, static_tree_2, 2)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PanelFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PanelFrameChanging)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_PanelFrameSliderMoving)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_MAIN();
