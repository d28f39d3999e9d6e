// The demo's texture files, and the check that the ones the chosen trees are drawn with were
// read: the framework's loaders leave a texture without an image (or none at all) when a file
// cannot be read, and the trees would then be exported silently untextured.
#pragma once

#include <string>

#include "tools/treeexport/export_options.h"

namespace tree_export {

struct TextureFile {
  const char* name;      // in the data folder
  const char* material;  // the material drawn with it
  bool tga;              // in the TGA table, else in the BMP table
  int slot;
};

// The files OPENGL_TEXTURE loads, in its order.
extern const TextureFile kTextureFiles[3];

// Whether the options' subject is drawn with that file (the floor only in the scene).
bool subjectUses(const Options& options, const TextureFile& file);

// buildTrees, then the check: true when every texture the subject is drawn with has an image
// in GL. Otherwise false with one line naming the file and what the loader said (held back
// from standard error; on success it is passed on).
bool buildTreesWithTheirTextures(const Options& options, std::string& error);

}  // namespace tree_export
