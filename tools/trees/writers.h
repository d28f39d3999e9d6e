// Encoding a model into the bytes of its files: one .glb, or an .obj with its .mtl and PNG
// textures beside it.
#pragma once

#include <string>
#include <vector>

#include "tools/image_writer/image_writer.h"
#include "tools/trees/file_replacement.h"
#include "tools/trees/model.h"

namespace trees {

enum class Format { Glb, Obj };

// The format an output path asks for by its extension (.glb or .obj, in any case); false for
// any other.
bool formatOf(const std::string& path, Format& format);

// The PNG of a material's texture (rows as GL stores them, t = 0 first, which is the top row
// in glTF's convention), from the run's cache: valid until the next call.
const image_writer::Bytes& texturePng(const Material& material);

// A self-contained binary glTF 2.0 file, written with tinygltf.
bool encodeGlb(const Model& model, image_writer::Bytes& out, std::string& error);

// One level of detail to write: its model, its node's name, and the smallest screen coverage
// at which it is shown (MSFT_lod's MSFT_screencoverage).
struct LodModel {
  const Model* model = nullptr;
  std::string name;
  float screenCoverage = 0.0f;
};

// One .glb holding every level as its own node and mesh, named as given: the first node is
// the scene's and carries MSFT_lod with the others' indices and the levels' screen
// coverages in its extras; materials and textures the levels share are written once.
bool encodeLodGlb(const std::vector<LodModel>& levels, image_writer::Bytes& out, std::string& error);

// The .obj at `objPath` (first in `files`), its .mtl and one PNG per textured material,
// written with assimp's OBJ exporter; the PNGs are named after the .obj and the material.
bool encodeObj(const Model& model, const std::string& objPath, std::vector<OutputFile>& files,
               std::string& error);

// The files of an export to `path`, in the format its extension names (.glb or .obj); false
// with `error` for another extension or when encoding fails.
bool encodeFiles(const Model& model, const std::string& path, std::vector<OutputFile>& files,
                 std::string& error);

}  // namespace trees
