// Welding: corners with equal position, normal and texture coordinate become one vertex.
// An open-addressing table of vertex indexes per part keeps this to a few array lookups per
// corner.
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

std::uint64_t hashOf(const Vertex& v) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a over the eight values
  const float* values[] = {v.position, v.normal, v.texcoord};
  const int counts[] = {3, 3, 2};
  for (int part = 0; part < 3; ++part)
    for (int i = 0; i < counts[part]; ++i) {
      h ^= bitsOf(values[part][i]);
      h *= 1099511628211ull;
    }
  return h ^ (h >> 29);
}

bool equal(const Vertex& a, const Vertex& b) {
  for (int i = 0; i < 3; ++i)
    if (a.position[i] != b.position[i] || a.normal[i] != b.normal[i]) return false;
  return a.texcoord[0] == b.texcoord[0] && a.texcoord[1] == b.texcoord[1];
}

constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;

// The vertexes of one part and the table that finds them.
class Welder {
 public:
  explicit Welder(MeshPart& part) : part_(part), slots_(1024, kEmpty) {}

  std::uint32_t indexOf(const Vertex& v) {
    std::size_t at = hashOf(v) & (slots_.size() - 1);
    for (;; at = (at + 1) & (slots_.size() - 1)) {
      const std::uint32_t index = slots_[at];
      if (index == kEmpty) break;
      if (equal(part_.vertices[index], v)) return index;
    }
    const auto index = static_cast<std::uint32_t>(part_.vertices.size());
    part_.vertices.push_back(v);
    slots_[at] = index;
    if (part_.vertices.size() * 2 > slots_.size()) grow();
    return index;
  }

 private:
  // Keeps the table at most half full.
  void grow() {
    std::vector<std::uint32_t> bigger(slots_.size() * 2, kEmpty);
    for (std::uint32_t index = 0; index < part_.vertices.size(); ++index) {
      std::size_t at = hashOf(part_.vertices[index]) & (bigger.size() - 1);
      while (bigger[at] != kEmpty) at = (at + 1) & (bigger.size() - 1);
      bigger[at] = index;
    }
    slots_.swap(bigger);
  }

  MeshPart& part_;
  std::vector<std::uint32_t> slots_;  // vertex index, or kEmpty
};

}  // namespace

std::vector<MeshPart> weldByTexture(const TriangleSoup& soup) {
  std::vector<MeshPart> parts;
  std::unordered_map<GLuint, std::size_t> partOf;
  for (const GLuint texture : soup.textures)
    if (partOf.try_emplace(texture, parts.size()).second) parts.emplace_back().texture = texture;
  std::vector<Welder> welders;
  welders.reserve(parts.size());
  for (auto& part : parts) {
    part.indices.reserve(soup.corners.size());
    welders.emplace_back(part);
  }
  for (std::size_t t = 0; t < soup.textures.size(); ++t) {
    const std::size_t p = partOf[soup.textures[t]];
    for (std::size_t c = 0; c < 3; ++c) parts[p].indices.push_back(welders[p].indexOf(soup.corners[t * 3 + c]));
  }
  return parts;
}

}  // namespace mesh_capture
