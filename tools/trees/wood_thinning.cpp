/*
 * Cuts the bark down to a triangle budget by removing whole connected pieces, smallest surface
 * first. Triangles are joined into pieces by union-find over equal corner positions, each piece's
 * area and triangle count are summed under its label, and pieces are dropped in order of area
 * until the rest fits. The surviving triangles are then copied into a new part with a compact
 * vertex list.
 */
#include "tools/trees/wood_thinning.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <tuple>

namespace trees {
namespace {

// Follows the parents to the piece's representative, pointing each visited entry at its
// grandparent on the way, so that later searches are shorter.
std::size_t root(std::vector<std::size_t>& parent, std::size_t i) {
  while (parent[i] != i) i = parent[i] = parent[parent[i]];
  return i;
}

// For each triangle, the first triangle of its piece: triangles that share a corner position
// belong to one piece (the capture's corners are welded with their normals, so a piece's
// triangles need not share corner indices).
std::vector<std::size_t> piecesOf(const mesh_capture::MeshPart& part) {
  const std::size_t triangles = part.triangleCount();
  std::vector<std::size_t> parent(triangles);
  std::iota(parent.begin(), parent.end(), 0);
  std::map<std::tuple<float, float, float>, std::size_t> firstAt;
  for (std::size_t t = 0; t < triangles; ++t) {
    for (int c = 0; c < 3; ++c) {
      const auto& p = part.vertices[part.indices[3 * t + c]].position;
      auto [it, added] = firstAt.emplace(std::make_tuple(p[0], p[1], p[2]), t);
      // The later root is hung under the other one, so a label is some triangle of the piece, not
      // always the first: if triangle 2 meets 0 and then 1, all three end up labelled 1.
      if (!added) parent[root(parent, t)] = root(parent, it->second);
    }
  }
  for (std::size_t t = 0; t < triangles; ++t) parent[t] = root(parent, t);
  return parent;
}

// Half the length of the cross product of two edges; a degenerate triangle gives 0.
float areaOf(const mesh_capture::MeshPart& part, std::size_t t) {
  const auto& a = part.vertices[part.indices[3 * t]].position;
  const auto& b = part.vertices[part.indices[3 * t + 1]].position;
  const auto& c = part.vertices[part.indices[3 * t + 2]].position;
  const float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
  const float v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
  const float x = u[1] * v[2] - u[2] * v[1], y = u[2] * v[0] - u[0] * v[2], z = u[0] * v[1] - u[1] * v[0];
  return 0.5f * std::sqrt(x * x + y * y + z * z);
}

}  // namespace

// Only the first part whose material is "bark" is thinned; a model without one returns 0.
std::size_t thinWood(Model& model, std::size_t maxTriangles) {
  for (std::size_t i = 0; i < model.parts.size() && i < model.materials.size(); ++i) {
    if (model.materials[i].name != "bark") continue;
    mesh_capture::MeshPart& part = model.parts[i];
    if (part.triangleCount() <= maxTriangles) return part.triangleCount();
    const std::vector<std::size_t> pieceOf = piecesOf(part);
    // Both arrays are indexed by a piece's label, so entries of triangles that are not labels stay
    // 0.
    std::vector<float> area(pieceOf.size(), 0.0f);
    std::vector<std::size_t> triangles(pieceOf.size(), 0);
    for (std::size_t t = 0; t < pieceOf.size(); ++t) {
      area[pieceOf[t]] += areaOf(part, t);
      ++triangles[pieceOf[t]];
    }
    // Pieces in the order they first appear, so that of equal pieces the earlier goes first.
    std::vector<std::size_t> order;
    std::vector<bool> listed(pieceOf.size(), false);
    for (std::size_t t = 0; t < pieceOf.size(); ++t)
      if (!listed[pieceOf[t]]) {
        listed[pieceOf[t]] = true;
        order.push_back(pieceOf[t]);
      }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return area[a] < area[b]; });
    std::vector<bool> dropped(pieceOf.size(), false);
    std::size_t left = part.triangleCount();
    for (std::size_t p : order) {
      // Pieces go whole, so the result can fall below the budget: three of 42 triangles with a
      // budget of 100 leave 84 - 0 after one 126 - 42 step. A budget smaller than the last piece
      // leaves no bark.
      if (left <= maxTriangles) break;
      dropped[p] = true;
      left -= triangles[p];
    }
    mesh_capture::MeshPart kept;
    kept.texture = part.texture;
    // UINT32_MAX marks a vertex not copied yet. Each is copied at its first use, so shared corners
    // stay shared and vertices of dropped pieces disappear.
    std::vector<std::uint32_t> newIndex(part.vertices.size(), UINT32_MAX);
    for (std::size_t t = 0; t < part.triangleCount(); ++t) {
      if (dropped[pieceOf[t]]) continue;
      for (int c = 0; c < 3; ++c) {
        const std::uint32_t old = part.indices[3 * t + c];
        if (newIndex[old] == UINT32_MAX) {
          newIndex[old] = static_cast<std::uint32_t>(kept.vertices.size());
          kept.vertices.push_back(part.vertices[old]);
        }
        kept.indices.push_back(newIndex[old]);
      }
    }
    part = std::move(kept);
    return part.triangleCount();
  }
  return 0;
}

}  // namespace trees
