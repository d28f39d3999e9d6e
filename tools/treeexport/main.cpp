// treeexport: writes one of the demo's trees, a tree made from its parameters, or the demo's
// whole scene as binary glTF (.glb) or as OBJ with its MTL and PNG textures, exactly as GL
// draws the display lists. See the README for the options.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "framework/framework.h"
#include "tools/treeexport/capture_window.h"
#include "tools/treeexport/export_options.h"
#include "tools/treeexport/model_files.h"
#include "tools/treeexport/texture_check.h"
#include "tools/treeexport/tree_capture.h"

namespace {

constexpr int kBadInput = 2;
constexpr int kFailed = 1;

int fail(int code, const std::string& message) {
  std::fprintf(stderr, "treeexport: %s\n", message.c_str());
  return code;
}

void report(const tree_export::Model& model, const std::vector<tree_export::OutputFile>& files) {
  for (const auto& file : files)
    std::printf("treeexport: wrote %s (%zu bytes)\n", file.first.c_str(), file.second.size());
  std::printf("  total: %zu vertices, %zu triangles\n", model.vertexCount(), model.triangleCount());
  std::printf("  left out: %zu triangles of zero area\n", model.zeroAreaTriangles);
  for (std::size_t i = 0; i < model.parts.size(); ++i)
    std::printf("  %s: %zu vertices, %zu triangles\n", model.materials[i].name.c_str(),
                model.parts[i].vertices.size(), model.parts[i].triangleCount());
}

}  // namespace

int main(int argc, char** argv) {
  tree_export::Options options;
  std::string error;
  if (!tree_export::parseOptions(argc, argv, options, error)) return fail(kBadInput, error);
  if (options.help) {
    std::fputs(tree_export::usageText(), stdout);
    return 0;
  }

  // Paths are taken from where the program was started, before moving to the textures.
  std::error_code fsError;
  const std::filesystem::path out = std::filesystem::absolute(options.output, fsError);
  const std::filesystem::path folder = out.parent_path();
  if (fsError || !std::filesystem::is_directory(folder, fsError) ||
      access(folder.c_str(), W_OK) != 0)
    return fail(kBadInput, "cannot write " + options.output);
  for (const tree_export::TextureFile& texture : tree_export::kTextureFiles) {
    if (!std::filesystem::is_regular_file(std::filesystem::path(options.dataDir) / texture.name, fsError))
      return fail(kBadInput, "no " + std::string(texture.name) + " in " + options.dataDir + " (see --data)");
  }
  if (chdir(options.dataDir.c_str()) != 0) return fail(kBadInput, "cannot enter " + options.dataDir);

  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!tree_export::openCaptureWindow(error)) return fail(kFailed, error);
  if (!tree_export::buildTreesWithTheirTextures(options, error)) {
    DELETEOGLWINDOW();
    return fail(kFailed, error);
  }
  tree_export::Model model;
  std::vector<tree_export::OutputFile> files;
  int status = 0;
  {
    mesh_capture::TriangleRecorder recorder;
    if (!tree_export::captureModel(recorder, options, model, error) ||
        !tree_export::encodeFiles(model, out.string(), files, error))
      status = fail(kFailed, error);
  }
  DELETEOGLWINDOW();
  if (status != 0) return status;
  if (!tree_export::writeFilesAtomically(files, error)) return fail(kFailed, error);
  report(model, files);
  return 0;
}
