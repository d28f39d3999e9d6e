// treeexport: the command line over the tree library (tools/trees). Writes one of the demo's trees, a tree made from its parameters, or the demo's
// whole scene as binary glTF (.glb) or as OBJ with its MTL and PNG textures, exactly as GL
// draws the display lists. See docs/exporter.md for the options.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/framework.h"
#include "tools/trees/gl_window.h"
#include "tools/treeexport/options.h"
#include "tools/trees/writers.h"
#include "tools/trees/textures.h"
#include "tools/trees/capture.h"
#include "tools/trees/lods.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kFailed = 1;

int fail(int code, const std::string& message) {
  std::fprintf(stderr, "treeexport: %s\n", message.c_str());
  return code;
}

void report(const trees::Model& model, const std::vector<trees::OutputFile>& files) {
  for (const auto& file : files)
    std::printf("treeexport: wrote %s (%zu bytes)\n", file.first.c_str(), file.second.size());
  std::printf("  total: %zu vertices, %zu triangles\n", model.vertexCount(), model.triangleCount());
  std::printf("  left out: %zu triangles of zero area\n", model.zeroAreaTriangles);
  for (std::size_t i = 0; i < model.parts.size(); ++i)
    std::printf("  %s: %zu vertices, %zu triangles\n", model.materials[i].name.c_str(),
                model.parts[i].vertices.size(), model.parts[i].triangleCount());
}

void reportLods(const trees::LodChain& chain, const std::vector<trees::OutputFile>& files) {
  for (const auto& file : files)
    std::printf("treeexport: wrote %s (%zu bytes)\n", file.first.c_str(), file.second.size());
  const double lod0 = static_cast<double>(chain.levels[0].model.triangleCount());
  for (int k = 0; k < trees::kLodLevels; ++k) {
    const trees::LodLevel& level = chain.levels[k];
    std::printf("  LOD%d: %zu vertices, %zu triangles (%.0f%%), shown from coverage %.4f\n", k,
                level.model.vertexCount(), level.model.triangleCount(),
                100.0 * static_cast<double>(level.model.triangleCount()) / lod0, level.screenCoverage);
  }
}

}  // namespace

int main(int argc, char** argv) {
  treeexport::Options options;
  std::string error;
  if (!treeexport::parseOptions(argc, argv, options, error)) return fail(kBadInput, error);
  if (options.help) {
    std::fputs(treeexport::usageText(), stdout);
    return 0;
  }

  // The output is checked before any window opens, so that a typing mistake costs nothing.
  std::error_code fsError;
  const std::filesystem::path out = std::filesystem::absolute(options.output, fsError);
  const std::filesystem::path folder = out.parent_path();
  if (fsError || !std::filesystem::is_directory(folder, fsError) ||
      access(folder.c_str(), W_OK) != 0)
    return fail(kBadInput, "cannot write " + options.output);
  if (!trees::findTextureFiles(options.dataDir, error)) return fail(kBadInput, error);

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!trees::openGlWindow(error)) return fail(kFailed, error);
  if (!trees::loadTexturesAndTrees(options.subject, options.dataDir, error)) {
    DELETEOGLWINDOW();
    return fail(kBadInput, error);
  }
  if (!trees::checkTextures(options.subject, error)) {
    DELETEOGLWINDOW();
    return fail(kFailed, error);
  }
  std::fputs(trees::loaderMessages().c_str(), stderr);  // not a failure: pass it on
  trees::Model model;
  trees::LodChain chain;
  std::vector<trees::OutputFile> files;
  int status = 0;
  {
    mesh_capture::TriangleRecorder recorder;
    const bool ok = options.lods ? trees::buildLods(recorder, options.subject, chain, error) &&
                                       trees::encodeLodFiles(chain, out.string(), files, error)
                                 : trees::captureModel(recorder, options.subject, model, error) &&
                                       trees::encodeFiles(model, out.string(), files, error);
    if (!ok) status = fail(kFailed, error);
  }
  DELETEOGLWINDOW();
  if (status != 0) return status;
  // Every file of the export, all levels included, is replaced as one set.
  if (!trees::replaceFiles(files, error)) return fail(kFailed, error);
  if (options.lods) reportLods(chain, files);
  else report(model, files);
  return 0;
}
