// What the tree exporter writes: the captured mesh parts, one per texture, each with the
// material made for its texture.
#pragma once

#include <string>
#include <vector>

#include "tools/mesh_capture/mesh.h"
#include "tools/mesh_capture/texture_readback.h"

namespace trees {

struct Material {
  std::string name;                    // "bark", "foliage", "floor", or "untextured"
  bool hasImage = false;
  mesh_capture::TextureImage image;    // the texture as GL samples it
  bool alphaMask = false;              // cut out where alpha is below alphaCutoff
  float alphaCutoff = 0.5f;
  bool doubleSided = false;            // lit on both faces, never culled

  bool operator==(const Material&) const = default;
};

struct Model {
  std::vector<mesh_capture::MeshPart> parts;
  std::vector<Material> materials;  // materials[i] belongs to parts[i]
  std::size_t zeroAreaTriangles = 0;  // drawn by GL but left out, as they cover nothing

  std::size_t vertexCount() const;
  std::size_t triangleCount() const;
};

}  // namespace trees
