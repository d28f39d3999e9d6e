/*
 * Chooses the output format from a path's extension and encodes the model into files held in
 * memory, writing nothing to disk.
 */
#include "tools/trees/writers.h"

#include <cctype>

namespace trees {

bool formatOf(const std::string& path, Format& format) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // In "out.v2/tree" the last dot belongs to a folder, so there is no extension. On false, format
  // is left untouched.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return false;
  std::string ext = path.substr(dot + 1);
  // tolower is undefined for negative values, hence the unsigned char.
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (ext == "glb") format = Format::Glb;
  else if (ext == "obj") format = Format::Obj;
  else return false;
  return true;
}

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
  // Appended only once encoding has succeeded; entries already in files are kept.
  files.emplace_back(path, std::move(glb));
  return true;
}

}  // namespace trees
