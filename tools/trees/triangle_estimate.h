// How many triangles a tree made from its parameters will have, known before it is built: the
// generators' construction counted, so that a front end can ask before a heavy build.
#pragma once

#include <cstddef>

#include "tools/trees/params.h"

namespace trees {

// The triangles the generators make for `params` (what GL draws of its lists).
std::size_t estimatedTriangles(const TreeParams& params);

}  // namespace trees
