// Welding: corners with equal position, normal and texture coordinate become one vertex.
#include <cstring>
#include <unordered_map>

#include "tools/mesh_capture/mesh.h"

namespace mesh_capture {
namespace {

// Equal values compare equal: -0 and +0 are the same number, so both hash as +0.
std::uint32_t bitsOf(float v) {
  if (v == 0.0f) v = 0.0f;
  std::uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return bits;
}

struct VertexHash {
  std::size_t operator()(const Vertex& v) const {
    std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the eight values
    const float* values[] = {v.position, v.normal, v.texcoord};
    const int counts[] = {3, 3, 2};
    for (int part = 0; part < 3; ++part)
      for (int i = 0; i < counts[part]; ++i) {
        h ^= bitsOf(values[part][i]);
        h *= 1099511628211ull;
      }
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

struct VertexEqual {
  bool operator()(const Vertex& a, const Vertex& b) const {
    for (int i = 0; i < 3; ++i)
      if (a.position[i] != b.position[i] || a.normal[i] != b.normal[i]) return false;
    return a.texcoord[0] == b.texcoord[0] && a.texcoord[1] == b.texcoord[1];
  }
};

}  // namespace

std::vector<MeshPart> weldByTexture(const TriangleSoup& soup) {
  std::vector<MeshPart> parts;
  std::vector<std::unordered_map<Vertex, std::uint32_t, VertexHash, VertexEqual>> seen;
  std::unordered_map<GLuint, std::size_t> partOf;
  for (std::size_t t = 0; t < soup.textures.size(); ++t) {
    const GLuint texture = soup.textures[t];
    auto [where, added] = partOf.try_emplace(texture, parts.size());
    if (added) {
      parts.push_back({});
      parts.back().texture = texture;
      seen.emplace_back();
    }
    MeshPart& part = parts[where->second];
    auto& index = seen[where->second];
    for (std::size_t c = 0; c < 3; ++c) {
      const Vertex& v = soup.corners[t * 3 + c];
      auto [slot, fresh] = index.try_emplace(v, static_cast<std::uint32_t>(part.vertices.size()));
      if (fresh) part.vertices.push_back(v);
      part.indices.push_back(slot->second);
    }
  }
  return parts;
}

}  // namespace mesh_capture
