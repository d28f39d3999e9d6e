/*
 * Sums vertices and triangles over a model's parts; an empty model gives zero for both.
 */
#include "tools/trees/model.h"

namespace trees {

std::size_t Model::vertexCount() const {
  std::size_t n = 0;
  for (const auto& p : parts) n += p.vertices.size();
  return n;
}

std::size_t Model::triangleCount() const {
  std::size_t n = 0;
  for (const auto& p : parts) n += p.triangleCount();
  return n;
}

}  // namespace trees
