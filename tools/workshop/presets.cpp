/*
 * Builds the preset list on the first call and hands out the same constant vector afterwards:
 * static trees in table order, then the fractal ones.
 */
#include "tools/workshop/presets.h"

#include "app/demo.h"

namespace workshop {

const std::vector<Preset>& presets() {
  static const std::vector<Preset> all = [] {
    std::vector<Preset> list;
    int i = 0;
    for (const demo::StaticTreeShape& s : demo::kStaticTrees) {
      tree_params::TreeParams p;
      p.kind = tree_params::Kind::Branching;
      // The values are positional, so their order must match the fields' declaration; all static
      // trees share one crown card size.
      p.branching = {s.angle, s.forks, s.trunkRadius, s.trunkHeight, s.branchLength, demo::kCrownCardSize};
      list.push_back({"static " + std::to_string(i++), p});
    }
    for (int n = 0; n < demo::kFractalTrees; ++n) {
      tree_params::TreeParams p;
      p.kind = tree_params::Kind::Fractal;
      p.random = {demo::kFractalQuality, demo::kFractalLevels, n};
      list.push_back({"fractal " + std::to_string(n), p});
    }
    return list;
  }();
  return all;
}

}  // namespace workshop
