/*
 * Sums vertices and triangles over a model's parts; a model without parts counts zero of both.
 */
#include "tools/treeexport/export_model.h"

namespace tree_export {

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

}  // namespace tree_export
