/*
 * Builds the trees with standard error held back, then asks GL whether each texture the subject
 * needs has an image. The outcome decides where the loader's words go: on to standard error, or
 * into the one-line error.
 */
#include "tools/treeexport/texture_check.h"

#include <cstdio>

#include "app/demo.h"
#include "tools/mesh_capture/texture_readback.h"
#include "tools/treeexport/held_stderr.h"
#include "tools/treeexport/tree_capture.h"

namespace tree_export {
namespace {

// Looks the name up in the framework's tables at each call, so it has to run after buildTrees has
// loaded the textures.
GLuint textureOf(const TextureFile& file) {
  return file.tga ? TEXTURETGA2[file.slot].TEXID : TEXTUREID2[file.slot];
}

}  // namespace

const TextureFile kTextureFiles[3] = {{"corteccia01.bmp", "bark", false, demo::kBarkSlot},
                                      {"Floor05.bmp", "floor", false, demo::kFloorSlot},
                                      {"pino.tga", "foliage", true, demo::kFoliageSlot}};

bool subjectUses(const Options& options, const TextureFile& file) {
  // The std::string makes this compare the text; two char pointers would compare addresses.
  return options.subject == Subject::Scene || std::string(file.material) != "floor";
}

bool buildTreesWithTheirTextures(const Options& options, std::string& error) {
  HeldStderr held;
  buildTrees(options);
  const std::string said = held.release();
  std::string unread;
  for (const TextureFile& file : kTextureFiles) {
    // Goes on after a texture without an image, so that one message names them all, separated by
    // commas.
    if (!subjectUses(options, file) || mesh_capture::hasImage(textureOf(file))) continue;
    unread += (unread.empty() ? "" : ", ") + std::string("the ") + file.material + " texture " + options.dataDir +
              "/" + file.name;
  }
  if (unread.empty()) {
    std::fputs(said.c_str(), stderr);
    return true;
  }
  error = "cannot read " + unread + (said.empty() ? "" : " (" + oneLine(said) + ")");
  return false;
}

}  // namespace tree_export
