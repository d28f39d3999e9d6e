#include "tools/trees/triangle_estimate.h"

namespace trees {
namespace {

std::size_t power(std::size_t base, int exponent) {
  std::size_t n = 1;
  for (int i = 0; i < exponent; ++i) n *= base;
  return n;
}

}  // namespace

std::size_t estimatedTriangles(const TreeParams& p) {
  // A cone of N segments is a strip of 2N + 2 corners: 4N + 2 triangles; a leaf card 2.
  if (p.kind == Kind::Branching) {
    const std::size_t k = static_cast<std::size_t>(p.branching.pieces);
    const std::size_t cones = 1 + 2 * (k + power(k, 2) + power(k, 3) + power(k, 4));
    const std::size_t cards = power(k, 3) + power(k, 4);
    return cones * (4 * 10 + 2) + 2 * cards;
  }
  // A random tree: a branch at each fork and at each of the 3^levels ends, and 8 leaves at
  // every end.
  const std::size_t ends = power(3, p.random.levels);
  const std::size_t branches = (ends - 1) / 2 + ends;
  return branches * (4 * static_cast<std::size_t>(p.random.quality) + 2) + 16 * ends;
}

}  // namespace trees
