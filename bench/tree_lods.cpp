// Levels of detail against a plain export of the demo's default fractal tree, in one process
// after start-up: BM_PlainExport captures, encodes and writes the .glb as treeexport does;
// BM_LodExport builds the four levels (two more captures through rebuilt lists, the leaf
// reduction, the impostor drawn off screen, the silhouettes that set the screen coverages),
// encodes them into one .glb and writes it. BM_LodParts times each of those steps alone.
// The program ends with the ratio of the two medians, held to at most 3. Run from app/data
// (make bench does).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "app/demo.h"
#include "app/headless_run.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/capture.h"
#include "tools/trees/building.h"
#include "tools/trees/impostor.h"
#include "tools/trees/presets.h"
#include "tools/trees/lods.h"
#include "tools/trees/writers.h"

namespace {

mesh_capture::TriangleRecorder* gRecorder = nullptr;
std::string gFolder;
std::map<std::string, double> gMedians;  // ms per iteration, by benchmark

trees::Subject defaultTree() {
  trees::Subject s;
  s.choice = trees::Choice::Fractal;
  s.fractalIndex = 0;
  return s;
}

void check(benchmark::State& state, bool ok, const std::string& error) {
  if (!ok) state.SkipWithError(error.c_str());
}

void BM_PlainExport(benchmark::State& state) {
  for (auto _ : state) {
    trees::Model model;
    std::vector<trees::OutputFile> files;
    std::string error;
    check(state, trees::captureModel(*gRecorder, defaultTree(), model, error) &&
                     trees::encodeFiles(model, gFolder + "/plain.glb", files, error) &&
                     trees::replaceFiles(files, error), error);
  }
}
BENCHMARK(BM_PlainExport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LodExport(benchmark::State& state) {
  for (auto _ : state) {
    trees::LodChain chain;
    std::vector<trees::OutputFile> files;
    std::string error;
    check(state, trees::buildLods(*gRecorder, defaultTree(), chain, error) &&
                     trees::encodeLodFiles(chain, gFolder + "/lods.glb", files, error) &&
                     trees::replaceFiles(files, error), error);
  }
}
BENCHMARK(BM_LodExport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The steps of BM_LodExport on a chain built once: 0 the impostor, 1 the coverage, 2 the
// encoding of the four levels, 3 the lists built again with LOD1's segments and recorded,
// 4 the leaf reduction of LOD2 (for this tree, whose LOD2 fits its budget once its twigs
// are left out, a copy with nothing merged).
void BM_LodParts(benchmark::State& state) {
  trees::LodChain chain;
  std::string error;
  if (!trees::buildLods(*gRecorder, defaultTree(), chain, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    if (state.range(0) == 0) {
      trees::Model impostor;
      check(state, trees::makeImpostor(chain.levels[0].model, impostor, error), error);
    } else if (state.range(0) == 1) {
      trees::measureCoverage(chain);
    } else if (state.range(0) == 2) {
      std::vector<trees::OutputFile> files;
      check(state, trees::encodeLodFiles(chain, gFolder + "/lods.glb", files, error), error);
    } else if (state.range(0) == 3) {
      trees::Model model;
      const trees::Subject made = trees::subjectOf(trees::presets()[3].params);
      trees::rebuildTreeLists(made, chain.levels[1].segments);
      check(state, trees::captureModel(*gRecorder, made, model, error), error);
    } else {
      trees::Model reduced;
      check(state, trees::reduceLeafCards(chain.levels[1].model, chain.levels[2].leaves.cardsAfter, reduced, error),
            error);
      benchmark::DoNotOptimize(reduced);
    }
  }
}
BENCHMARK(BM_LodParts)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// Keeps the medians for the ratio printed at the end.
class MedianReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.aggregate_name == "median")
        gMedians[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  demo::openWindow();
  OPENGL_CREATELIST();
  gRecorder = new mesh_capture::TriangleRecorder;
  if (!gRecorder->ready()) {
    std::fprintf(stderr, "bench_tree_lods: %s\n", gRecorder->error().c_str());
    return 1;
  }
  gFolder = (std::filesystem::temp_directory_path() / "bench-lods-XXXXXX").string();
  if (!mkdtemp(gFolder.data())) {
    std::fprintf(stderr, "bench_tree_lods: cannot make a folder\n");
    return 1;
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::error_code ignored;
  std::filesystem::remove_all(gFolder, ignored);
  const double plain = gMedians["BM_PlainExport"], lods = gMedians["BM_LodExport"];
  if (plain > 0 && lods > 0) {
    std::printf("--lods against a plain export (medians): %.1f ms / %.1f ms = %.2f (budget 3)\n", lods, plain,
                lods / plain);
    return lods / plain <= 3.0 ? 0 : 1;
  }
  return 0;
}
