// Encoding a model into the bytes of its files: one .glb, or an .obj with its .mtl and PNG
// textures beside it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tools/image_writer/image_writer.h"
#include "tools/treeexport/export_model.h"

namespace tree_export {

// A file to write: its path and its whole content.
using OutputFile = std::pair<std::string, image_writer::Bytes>;

// The PNG of a material's texture (rows as GL stores them, t = 0 first, which is the top row
// in glTF's convention).
image_writer::Bytes texturePng(const Material& material);

// A self-contained binary glTF 2.0 file, written with tinygltf.
bool encodeGlb(const Model& model, image_writer::Bytes& out, std::string& error);

// The .obj at `objPath` (first in `files`), its .mtl and one PNG per textured material,
// written with assimp's OBJ exporter; the PNGs are named after the .obj and the material.
bool encodeObj(const Model& model, const std::string& objPath, std::vector<OutputFile>& files,
               std::string& error);

// The files of an export to `path`, in the format its extension names (.glb or .obj); false
// with `error` for another extension or when encoding fails.
bool encodeFiles(const Model& model, const std::string& path, std::vector<OutputFile>& files,
                 std::string& error);

// Writes every file to a temporary file beside it and renames them into place only when
// every one was written, so no half-written file is left. Earlier files at the targets are
// moved aside first and removed only once the whole set is in place; on any failure they
// are put back unchanged and the new files taken away. False with `error` (naming the file
// and the system's reason) on failure.
bool writeFilesAtomically(const std::vector<OutputFile>& files, std::string& error);

}  // namespace tree_export
