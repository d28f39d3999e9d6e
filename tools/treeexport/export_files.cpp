/*
 * Picks the encoder from the path's extension, so an unknown one is refused before any encoding
 * starts.
 */
#include "tools/treeexport/export_options.h"
#include "tools/treeexport/model_files.h"

namespace tree_export {

bool encodeFiles(const Model& model, const std::string& path, std::vector<OutputFile>& files,
                 std::string& error) {
  Format format;
  if (!formatOf(path, format)) {
    error = "unknown extension of " + path + " (use .glb or .obj)";
    return false;
  }
  if (format == Format::Obj) return encodeObj(model, path, files, error);
  image_writer::Bytes glb;
  if (!encodeGlb(model, glb, error)) return false;
  // Reached only once encoding has succeeded, so a failed .glb adds no entry to `files`.
  files.emplace_back(path, std::move(glb));
  return true;
}

}  // namespace tree_export
