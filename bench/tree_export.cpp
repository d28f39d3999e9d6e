// Exporting the demo's eight trees to .glb: for each tree the time of the whole export after
// start-up (capture by transform feedback, welding, PNG and glTF encoding, writing the file
// through a temporary file) and the file's size, the median of several rounds; then the
// total against the one-second budget. Start-up (window, textures, the demo's lists) is timed
// apart, as every run of the program pays it once. Run from app/data (make bench does).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/demo.h"
#include "app/headless_run.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/writers.h"
#include "tools/trees/capture.h"

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct TreeJob {
  std::string name;
  trees::Subject options;
};

constexpr int kRounds = 5;

// Exports every tree kRounds times into `folder` and prints the table; false on the first
// failure, said on standard error.
bool exportAll(mesh_capture::TriangleRecorder& recorder, const std::vector<TreeJob>& jobs,
               const std::string& folder, double startUpMs) {
  std::printf("%-10s %10s %10s %12s %12s\n", "tree", "ms", "triangles", "vertices", "glb bytes");
  double total = 0;
  for (const TreeJob& job : jobs) {
    std::vector<double> times;
    trees::Model model;
    std::uintmax_t size = 0;
    const std::string path = folder + "/tree.glb";
    for (int round = 0; round < kRounds; ++round) {
      const auto start = Clock::now();
      std::string error;
      image_writer::Bytes glb;
      if (!trees::captureModel(recorder, job.options, model, error) ||
          !trees::encodeGlb(model, glb, error) ||
          !trees::replaceFiles({{path, std::move(glb)}}, error)) {
        std::fprintf(stderr, "bench_tree_export: %s\n", error.c_str());
        return false;
      }
      times.push_back(msSince(start));
      size = std::filesystem::file_size(path);
    }
    std::sort(times.begin(), times.end());
    const double median = times[kRounds / 2];
    total += median;
    std::printf("%-10s %10.1f %10zu %12zu %12ju\n", job.name.c_str(), median, model.triangleCount(),
                model.vertexCount(), size);
  }
  std::printf("all eight trees: %.1f ms (budget 1000 ms; with start-up %.1f ms)\n", total,
              total + startUpMs);
  return true;
}

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  const auto startUp = Clock::now();
  demo::openWindow();
  OPENGL_CREATELIST();
  mesh_capture::TriangleRecorder recorder;
  const double startUpMs = msSince(startUp);
  if (!recorder.ready()) {
    std::fprintf(stderr, "bench_tree_export: %s\n", recorder.error().c_str());
    return 1;
  }

  std::vector<TreeJob> jobs;
  for (int i = 0; i < 3; ++i) {
    trees::Subject o;
    o.choice = trees::Choice::Static;
    o.staticIndex = i;
    jobs.push_back({"static " + std::to_string(i), o});
  }
  for (int i = 0; i < 5; ++i) {
    trees::Subject o;
    o.choice = trees::Choice::Fractal;
    o.fractalIndex = i;
    jobs.push_back({"fractal " + std::to_string(i), o});
  }

  std::string folder = (std::filesystem::temp_directory_path() / "bench-treeexport-XXXXXX").string();
  if (!mkdtemp(folder.data())) {
    std::fprintf(stderr, "bench_tree_export: cannot make a folder in %s\n",
                 std::filesystem::temp_directory_path().c_str());
    return 1;
  }
  std::printf("start-up (window, textures, the demo's eleven lists): %.1f ms\n", startUpMs);
  const bool done = exportAll(recorder, jobs, folder, startUpMs);
  // The folder goes whether the exports worked or not.
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  if (!done) return 1;
  DELETEOGLWINDOW();
  return 0;
}
