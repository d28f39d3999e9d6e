// Levels of detail against a plain export of the demo's default fractal tree, timed in process
// after start-up, in the two ways the exports are made:
// - As treeexport makes them: one export in a process of its own, the first after start-up, so
//   that what an export needs for the first time is counted (GL's programs for each way of
//   drawing, the textures' PNGs, fresh memory). The program starts itself again for each such
//   export, plain and --lods taking turns, and ends with the ratio of the medians, held to at
//   most 3.
// - As the workshop makes them, again and again in one session: BM_PlainExport captures,
//   encodes and writes the .glb; BM_LodExport builds the four levels (two more captures
//   through rebuilt lists, the leaf reduction, the impostor drawn off screen, the silhouettes
//   that set the screen coverages), encodes them into one .glb and writes it. From the second
//   round on, GL's programs and the textures' PNGs are ready (the impostor's too, as when the
//   same tree is exported again). BM_LodParts times each of those steps alone.
// Run from app/data (make bench does).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/demo.h"
#include "app/headless_run.h"
#include "bench/support/median.h"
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

// A plain export as treeexport makes it: capture, encode and write the .glb.
bool plainExport(std::string& error) {
  trees::Model model;
  std::vector<trees::OutputFile> files;
  return trees::captureModel(*gRecorder, defaultTree(), model, error) &&
         trees::encodeFiles(model, gFolder + "/plain.glb", files, error) && trees::replaceFiles(files, error);
}

// An export with --lods: the four levels built, encoded into one .glb and written.
bool lodExport(std::string& error) {
  trees::LodChain chain;
  std::vector<trees::OutputFile> files;
  return trees::buildLods(*gRecorder, defaultTree(), chain, error) &&
         trees::encodeLodFiles(chain, gFolder + "/lods.glb", files, error) && trees::replaceFiles(files, error);
}

void BM_PlainExport(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    check(state, plainExport(error), error);
  }
}
BENCHMARK(BM_PlainExport)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_LodExport(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    check(state, lodExport(error), error);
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

// One export, the first of this process, in milliseconds (negative when it fails).
double timeFirstExport(bool lods) {
  const auto start = std::chrono::steady_clock::now();
  std::string error;
  if (!(lods ? lodExport(error) : plainExport(error))) {
    std::fprintf(stderr, "bench_tree_lods: %s\n", error.c_str());
    return -1.0;
  }
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Runs this program again with `--first-export=KIND` and reads the time it prints.
double firstExportInNewProcess(const char* kind) {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return -1.0;
  const std::string command = "'" + self.string() + "' --first-export=" + std::string(kind);
  std::FILE* child = popen(command.c_str(), "r");
  if (!child) return -1.0;
  double ms = -1.0;
  char line[256];
  while (std::fgets(line, sizeof line, child))
    if (std::sscanf(line, "first export: %lf ms", &ms) != 1) std::fputs(line, stdout);
  return pclose(child) == 0 ? ms : -1.0;
}

// Plain and --lods first exports, each in a process of its own, taking turns; the ratio of
// their medians, or a negative number when one failed.
double firstExportRatio() {
  constexpr int kRounds = 7;
  std::vector<double> plain, lods;
  for (int i = 0; i < kRounds; ++i) {
    plain.push_back(firstExportInNewProcess("plain"));
    lods.push_back(firstExportInNewProcess("lods"));
    if (plain.back() < 0 || lods.back() < 0) return -1.0;
  }
  const double p = bench::median(plain), l = bench::median(lods);
  std::printf("first export of a process, medians of %d: plain %.1f ms, --lods %.1f ms = %.2f (budget 3)\n", kRounds, p,
              l, l / p);
  return l / p;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const char* firstExport = nullptr;
  for (int i = 1; i < argc; ++i)
    if (std::strncmp(argv[i], "--first-export=", 15) == 0) firstExport = argv[i] + 15;
  if (!firstExport) benchmark::Initialize(&argc, argv);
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
  std::error_code ignored;
  if (firstExport) {
    const double ms = timeFirstExport(std::strcmp(firstExport, "lods") == 0);
    std::filesystem::remove_all(gFolder, ignored);
    if (ms < 0) return 1;
    std::printf("first export: %.3f ms\n", ms);
    return 0;
  }
  MedianReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  std::filesystem::remove_all(gFolder, ignored);
  const double plain = gMedians["BM_PlainExport"], lods = gMedians["BM_LodExport"];
  if (plain > 0 && lods > 0)
    std::printf("again in one session (medians): plain %.1f ms, --lods %.1f ms = %.2f\n", plain, lods, lods / plain);
  const double ratio = firstExportRatio();
  return ratio > 0 && ratio <= 3.0 ? 0 : 1;
}
