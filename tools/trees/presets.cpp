/*
 * The list is built once, on the first call, from the demo's own constants, and later calls return
 * the same vector.
 */
#include "tools/trees/presets.h"

#include "app/demo.h"

namespace trees {

const std::vector<Preset>& presets() {
  static const std::vector<Preset> all = [] {
    std::vector<Preset> list;
    int i = 0;
    for (const demo::StaticTreeShape& s : demo::kStaticTrees) {
      TreeParams p;
      p.kind = Kind::Branching;
      // Filled by position, so the order must follow the members of BranchingShape; the card size
      // is shared by these trees.
      p.branching = {s.angle, s.forks, s.trunkRadius, s.trunkHeight, s.branchLength, demo::kCrownCardSize};
      list.push_back({"static " + std::to_string(i++), p});
    }
    for (int n = 0; n < demo::kFractalTrees; ++n) {
      TreeParams p;
      p.kind = Kind::Random;
      p.random = {demo::kFractalQuality, demo::kFractalLevels, n};
      list.push_back({"fractal " + std::to_string(n), p});
    }
    return list;
  }();
  return all;
}

}  // namespace trees
