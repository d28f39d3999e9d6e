/*
 * Finds triangles whose corners lie on one line and squeezes them out of a soup in place, moving
 * corners and textures together so that triangle t keeps corners 3t to 3t+2.
 */
#include "tools/mesh_capture/zero_area.h"

namespace mesh_capture {

bool hasZeroArea(const Vertex& a, const Vertex& b, const Vertex& c) {
  double u[3], v[3];
  for (int i = 0; i < 3; ++i) {
    u[i] = static_cast<double>(b.position[i]) - a.position[i];
    v[i] = static_cast<double>(c.position[i]) - a.position[i];
  }
  return u[1] * v[2] - u[2] * v[1] == 0.0 && u[2] * v[0] - u[0] * v[2] == 0.0 &&
         u[0] * v[1] - u[1] * v[0] == 0.0;
}

std::size_t dropZeroAreaTriangles(TriangleSoup& soup) {
  std::size_t kept = 0;
  const std::size_t count = soup.textures.size();
  for (std::size_t t = 0; t < count; ++t) {
    const Vertex* corner = &soup.corners[t * 3];
    if (hasZeroArea(corner[0], corner[1], corner[2])) continue;
    // kept never passes t, so copies land on slots already read; once triangle 0 is dropped,
    // corners 3 to 5 move to 0 to 2.
    if (kept != t) {
      for (int c = 0; c < 3; ++c) soup.corners[kept * 3 + c] = corner[c];
      soup.textures[kept] = soup.textures[t];
    }
    ++kept;
  }
  soup.corners.resize(kept * 3);
  soup.textures.resize(kept);
  return count - kept;
}

}  // namespace mesh_capture
