// Triangles that cover nothing: GL draws the cones' pointed tips as quads whose two corners
// at the apex are one point, so half of each tip's triangles have two equal corners. They
// are left out of the exported mesh.
#pragma once

#include <cstddef>

#include "tools/mesh_capture/mesh.h"

namespace mesh_capture {

// True when the three positions lie on one line (two or three equal ones included). Exact:
// the cross product of two edges is worked out in double, where the products of float
// differences are exact, so it is 0 only for corners that are collinear as stored.
bool hasZeroArea(const Vertex& a, const Vertex& b, const Vertex& c);

// Removes the triangles of zero area from the soup, keeping the order of the others; returns
// how many were removed.
std::size_t dropZeroAreaTriangles(TriangleSoup& soup);

}  // namespace mesh_capture
