// BITMAPTOREGION on square 24-bit pictures of 1024, 2048 and 4096 pixels a side, each row
// holding runs of 5 to 11 opaque pixels between 5 to 11 magenta ones, shifted from row to
// row so that rows never merge: about a million runs (rectangles) at 4096. The whole call
// is timed: loading the file, the copy to 32 bits, the scan and the region pieces.
//
// Prints megapixels per second for each size and the time ratio between the 4096 and 2048
// sizes, which stays near 4 (four times the pixels and runs) when the cost grows with the
// pixels and not with their square; the same for the region part alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "framework/framework.h"
#include "tools/image_writer/image_writer.h"

namespace {

struct Picture {
  std::string path;
  long runs = 0;
};

void paint(std::uint8_t* px, bool opaque) {
  px[0] = opaque ? 40 : 255;
  px[1] = opaque ? 120 : 0;
  px[2] = opaque ? 200 : 255;
}

// Calls run(y, x0, x1) for each opaque run of the picture of the given side: each row
// starts with a magenta gap of 0 to 7 pixels, then alternates opaque runs and magenta gaps
// of 5 to 11 pixels each.
template <class Run>
void forEachRun(int side, Run run) {
  std::mt19937 random(static_cast<unsigned>(side));
  for (int y = 0; y < side; ++y) {
    int x = static_cast<int>(random() % 8);
    while (x < side) {
      int length = 5 + static_cast<int>(random() % 7), gap = 5 + static_cast<int>(random() % 7);
      run(y, x, std::min(side, x + length));
      x += length + gap;
    }
  }
}

Picture writePicture(int side) {
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(side) * side * 3);
  Picture p;
  p.path = "/tmp/bench_bitmap_to_region_" + std::to_string(side) + ".bmp";
  for (std::size_t i = 0; i < rgb.size(); i += 3) paint(&rgb[i], false);
  forEachRun(side, [&](int y, int x0, int x1) {
    for (int x = x0; x < x1; ++x) paint(&rgb[(static_cast<std::size_t>(y) * side + x) * 3], true);
    ++p.runs;
  });
  image_writer::writeFile(p.path, image_writer::encodeBmp(side, side, 3, rgb.data()));
  return p;
}

std::map<int, Picture> pictures;

const Picture& pictureOf(int side) {
  auto it = pictures.find(side);
  if (it == pictures.end()) it = pictures.emplace(side, writePicture(side)).first;
  return it->second;
}

void BM_BitmapToRegion(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  const Picture& picture = pictureOf(side);
  long rectangles = 0;
  for (auto _ : state) {
    HRGN region = BITMAPTOREGION(picture.path, 0x00FF00FF, 1);
    rectangles = GetRegionData(region, 0, nullptr) / 16 - 2;
    DeleteObject(region);
    if (region == 0) state.SkipWithError("no region");
  }
  const double pixels = static_cast<double>(side) * side;
  state.counters["Mpixels/s"] = benchmark::Counter(pixels / 1e6, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["runs"] = static_cast<double>(picture.runs);
  state.counters["rects"] = static_cast<double>(rectangles);
}
BENCHMARK(BM_BitmapToRegion)->Arg(1024)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The region part alone: the picture's runs, top row first, in pieces of 2000 rectangles
// as BITMAPTOREGION makes them, each united into the result, which is then read back once
// (GetRegionData hands the collected boxes to pixman). Free of the file and bitmap work,
// whose large buffers make the whole call's time depend on how malloc reuses memory.
void BM_RegionFromPieces(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  constexpr std::size_t kPiece = 2000;
  std::vector<std::vector<std::uint8_t>> pieces;
  std::vector<RECT> rects;
  auto addPiece = [&] {
    RGNDATAHEADER h{sizeof(RGNDATAHEADER), RDH_RECTANGLES, static_cast<DWORD>(rects.size()), 0, RECT{}};
    std::vector<std::uint8_t>& bytes = pieces.emplace_back(sizeof h + rects.size() * sizeof(RECT));
    std::memcpy(bytes.data(), &h, sizeof h);
    std::memcpy(bytes.data() + sizeof h, rects.data(), rects.size() * sizeof(RECT));
    rects.clear();
  };
  forEachRun(side, [&](int y, int x0, int x1) {
    rects.push_back(RECT{x0, y, x1, y + 1});
    if (rects.size() == kPiece) addPiece();
  });
  if (!rects.empty()) addPiece();
  long rectangles = 0;
  for (auto _ : state) {
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    for (const auto& bytes : pieces) {
      HRGN piece = ExtCreateRegion(nullptr, static_cast<DWORD>(bytes.size()), reinterpret_cast<const RGNDATA*>(bytes.data()));
      if (CombineRgn(result, result, piece, RGN_OR) == RGN_ERROR) state.SkipWithError("union failed");
      DeleteObject(piece);
    }
    rectangles = GetRegionData(result, 0, nullptr) / 16 - 2;
    DeleteObject(result);
  }
  state.counters["rects"] = static_cast<double>(rectangles);
}
BENCHMARK(BM_RegionFromPieces)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Whether a run ended without a time to compare. Google Benchmark 1.8 replaced the run's
// `error_occurred` flag by `skipped` (set for errors and for skips alike); the check is made at
// compile time so that both the older and the newer library build this file.
template <typename Run>
bool runHasNoTime(const Run& run) {
  if constexpr (requires { run.skipped; })
    return static_cast<bool>(run.skipped);
  else
    return run.error_occurred;
}

// Keeps each run's time per iteration so that the sizes can be compared at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (!runHasNoTime(r)) times[r.run_name.function_name + "/" + r.run_name.args] = {r.GetAdjustedCPUTime(), r.GetAdjustedRealTime()};
    ConsoleReporter::ReportRuns(runs);
  }
  struct Times {
    double cpu, real;
  };
  std::map<std::string, Times> times;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // CPU time is the steadier figure on a shared machine; wall time is shown beside it.
  auto& t = reporter.times;
  for (const char* name : {"BM_BitmapToRegion", "BM_RegionFromPieces"}) {
    const std::string at2048 = std::string(name) + "/2048", at4096 = std::string(name) + "/4096";
    if (t.count(at2048) && t.count(at4096))
      std::printf("%s time ratio 4096 / 2048: %.2f CPU, %.2f wall (4 = linear in pixels, 16 = quadratic)\n", name,
                  t[at4096].cpu / t[at2048].cpu, t[at4096].real / t[at2048].real);
  }
  for (const auto& entry : pictures) std::remove(entry.second.path.c_str());
  return 0;
}
