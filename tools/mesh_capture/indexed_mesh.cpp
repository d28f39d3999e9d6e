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
  // The eight values in four independent products, so that they do not wait on each other.
  const auto pair = [](float a, float b) { return std::uint64_t{bitsOf(a)} << 32 | bitsOf(b); };
  std::uint64_t h = pair(v.position[0], v.position[1]) * 0x9E3779B97F4A7C15ull;
  h ^= pair(v.position[2], v.normal[0]) * 0xC2B2AE3D27D4EB4Full;
  h ^= pair(v.normal[1], v.normal[2]) * 0x165667B19E3779F9ull;
  h ^= pair(v.texcoord[0], v.texcoord[1]) * 0xD6E8FEB86659FD93ull;
  // A product carries a word's high bits (sign, exponent) only upwards: mix them down into the
  // low bits that pick the slot (MurmurHash3's finaliser).
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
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
  // Room for `corners` distinct vertexes without growing: the table at most half full.
  Welder(MeshPart& part, std::size_t corners) : part_(part), slots_(tableSizeFor(corners), kEmpty) {
    part_.vertices.reserve(corners);
  }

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
  static std::size_t tableSizeFor(std::size_t corners) {
    std::size_t size = 1024;
    while (size < corners * 2) size *= 2;
    return size;
  }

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
  // Each triangle's part, and how many triangles each part has, before any welding.
  std::vector<MeshPart> parts;
  std::vector<std::size_t> triangles;
  std::vector<std::uint32_t> partOfTriangle(soup.textures.size());
  std::unordered_map<GLuint, std::uint32_t> partOf;
  GLuint lastTexture = 0;
  std::uint32_t lastPart = 0;
  for (std::size_t t = 0; t < soup.textures.size(); ++t) {
    const GLuint texture = soup.textures[t];
    if (t == 0 || texture != lastTexture) {  // runs of one texture are the rule
      const auto [at, added] = partOf.try_emplace(texture, static_cast<std::uint32_t>(parts.size()));
      if (added) {
        parts.emplace_back().texture = texture;
        triangles.push_back(0);
      }
      lastTexture = texture;
      lastPart = at->second;
    }
    partOfTriangle[t] = lastPart;
    ++triangles[lastPart];
  }
  std::vector<Welder> welders;
  welders.reserve(parts.size());
  for (std::size_t p = 0; p < parts.size(); ++p) {
    parts[p].indices.reserve(triangles[p] * 3);
    welders.emplace_back(parts[p], triangles[p] * 3);
  }
  for (std::size_t t = 0; t < soup.textures.size(); ++t) {
    const std::uint32_t p = partOfTriangle[t];
    for (std::size_t c = 0; c < 3; ++c) parts[p].indices.push_back(welders[p].indexOf(soup.corners[t * 3 + c]));
  }
  return parts;
}

}  // namespace mesh_capture
