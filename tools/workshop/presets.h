// The demo's eight trees as parameter sets: its three static trees and its five fractal trees
// (the fractal tree N is tree N of the random sequence, after the N built before it).
#pragma once

#include <string>
#include <vector>

#include "tools/tree_params/tree_params.h"

namespace workshop {

struct Preset {
  std::string name;  // "static 0".."static 2", "fractal 0".."fractal 4"
  tree_params::TreeParams params;
};

const std::vector<Preset>& presets();

}  // namespace workshop
