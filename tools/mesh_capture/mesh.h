// The data a capture produces: triangles as GL emitted them, and the indexed mesh made from
// them, grouped by the texture that was bound while they were drawn.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace mesh_capture {

// One vertex as the vertex stage saw it: position after the model-view transform, the
// normal GL lights with (transformed by the normal matrix and normalised, as GL_NORMALIZE
// does; a zero normal stays zero), and the texture coordinate after the texture matrix.
struct Vertex {
  float position[3];
  float normal[3];
  float texcoord[2];
};

// Triangles in the order GL emitted them: three corners each, in GL's winding, and for each
// triangle the texture name bound on unit 0 while it was drawn (0 for none).
struct TriangleSoup {
  std::vector<Vertex> corners;
  std::vector<GLuint> textures;  // one per triangle
};

// The triangles drawn with one texture, indexed: equal vertices (bit for bit) are stored once.
struct MeshPart {
  GLuint texture = 0;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle, GL's winding kept
  std::size_t triangleCount() const { return indices.size() / 3; }
};

// Parts in the order their textures first appear in the soup.
std::vector<MeshPart> weldByTexture(const TriangleSoup& soup);

}  // namespace mesh_capture
