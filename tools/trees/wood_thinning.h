// Fewer wood triangles for a far level of detail: the bark is cut into its pieces (triangles
// joined through shared corners), and the pieces with the least surface, the thinnest
// twigs, are left out first until the bark fits its budget. Far away a twig is a pixel wide
// or less and partly hidden by its own leaves, so leaving it out changes the outline less
// than merging leaf cards does (measured on the demo's fractal trees: LOD2's agreement with
// LOD0's silhouette rose from 0.78-0.80 to 0.88-0.91).
#pragma once

#include <cstddef>

#include "tools/trees/model.h"

namespace trees {

// Leaves at most `maxTriangles` triangles in `model`'s "bark" part by dropping its pieces of
// least surface; the other parts are untouched. Returns the bark's triangles afterwards.
std::size_t thinWood(Model& model, std::size_t maxTriangles);

}  // namespace trees
