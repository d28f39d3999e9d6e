// The demo's texture files, read by name from a data folder, and the one check both front
// ends make that the textures a subject is drawn with were read: the framework's loaders
// leave a texture without an image (or none at all) when a file cannot be read, and the trees
// would then be drawn and exported silently untextured.
#pragma once

#include <string>

#include "tools/trees/subject.h"

namespace trees {

struct TextureFile {
  const char* name;      // in the data folder
  const char* material;  // the material drawn with it
  bool tga;              // in the TGA table, else in the BMP table
  int slot;
};

// The files OPENGL_TEXTURE loads, in its order.
extern const TextureFile kTextureFiles[3];

// Whether the subject is drawn with that file (the floor only in the scene).
bool subjectUses(const Subject& subject, const TextureFile& file);

// True when every texture file is a file in `dataDir`; otherwise false with
// "no NAME in DIR (see --data)".
bool findTextureFiles(const std::string& dataDir, std::string& error);

// Enters `dataDir`, loads the textures and builds the subject's lists there (buildTrees),
// and returns to the folder it was called from. What the loaders said on standard error is
// held back and kept for checkTextures. False with a reason when a folder cannot be entered.
bool loadTexturesAndTrees(const Subject& subject, const std::string& dataDir, std::string& error);

// True when every texture the subject is drawn with has an image in GL. Otherwise false with
// one line naming the file and what the loader said when it was loaded.
bool checkTextures(const Subject& subject, std::string& error);

// What the loaders said during the last loadTexturesAndTrees (empty when nothing).
const std::string& loaderMessages();

}  // namespace trees
