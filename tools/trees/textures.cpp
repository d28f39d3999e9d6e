/*
 * Loads the demo's textures from a data folder and reports which of those a subject needs have no
 * image in GL. Loading itself does not report an unreadable texture: loadTexturesAndTrees keeps
 * the folder and the loaders' messages in two globals, and checkTextures, called afterwards,
 * builds its error from them. Both globals describe the last load only.
 */
#include "tools/trees/textures.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "app/demo.h"
#include "tools/mesh_capture/texture_readback.h"
#include "tools/trees/building.h"
#include "tools/trees/held_stderr.h"

namespace trees {
namespace {

std::string gDataDir;     // the folder of the last load
std::string gLoaderSaid;  // what the loaders wrote to standard error then

GLuint textureOf(const TextureFile& file) {
  return file.tga ? TEXTURETGA2[file.slot].TEXID : TEXTUREID2[file.slot];
}

}  // namespace

const TextureFile kTextureFiles[3] = {{"corteccia01.bmp", "bark", false, demo::kBarkSlot},
                                      {"Floor05.bmp", "floor", false, demo::kFloorSlot},
                                      {"pino.tga", "foliage", true, demo::kFoliageSlot}};

bool subjectUses(const Subject& subject, const TextureFile& file) {
  // Compared as a std::string, since == on two const char pointers would compare addresses.
  return subject.choice == Choice::Scene || std::string(file.material) != "floor";
}

bool findTextureFiles(const std::string& dataDir, std::string& error) {
  std::error_code fsError;
  for (const TextureFile& texture : kTextureFiles) {
    // The error_code overload does not throw: a path that cannot be examined counts as missing,
    // and the search stops at the first such file.
    if (!std::filesystem::is_regular_file(std::filesystem::path(dataDir) / texture.name, fsError)) {
      error = "no " + std::string(texture.name) + " in " + dataDir + " (see --data)";
      return false;
    }
  }
  return true;
}

bool loadTexturesAndTrees(const Subject& subject, const std::string& dataDir, std::string& error) {
  // The framework reads its textures by name from the working folder, as the demo does.
  std::error_code fsError;
  // Taken before the first chdir, as the way back is lost afterwards.
  const std::filesystem::path here = std::filesystem::current_path(fsError);
  if (fsError || chdir(dataDir.c_str()) != 0) {
    error = "cannot enter " + dataDir;
    return false;
  }
  HeldStderr held;
  buildTrees(subject);
  gLoaderSaid = held.release();
  gDataDir = dataDir;
  // By now the textures and lists are built and both globals are set; a failure here leaves the
  // process in the data folder.
  if (chdir(here.c_str()) != 0) {
    error = "cannot return to " + here.string();
    return false;
  }
  return true;
}

bool checkTextures(const Subject& subject, std::string& error) {
  std::string unread;
  for (const TextureFile& file : kTextureFiles) {
    if (!subjectUses(subject, file) || mesh_capture::hasImage(textureOf(file))) continue;
    // Unread files are gathered into one line, such as "the bark texture DIR/corteccia01.bmp, the
    // foliage texture DIR/pino.tga".
    unread += (unread.empty() ? "" : ", ") + std::string("the ") + file.material + " texture " + gDataDir + "/" +
              file.name;
  }
  if (unread.empty()) return true;
  error = "cannot read " + unread + (gLoaderSaid.empty() ? "" : " (" + oneLine(gLoaderSaid) + ")");
  return false;
}

const std::string& loaderMessages() { return gLoaderSaid; }

}  // namespace trees
