// The demo's eight trees as parameter sets: its three static trees (branching) and its five
// fractal trees (random)
// (the fractal tree N is the random tree N of the random sequence, after the N built before it).
#pragma once

#include <string>
#include <vector>

#include "tools/trees/params.h"

namespace trees {

struct Preset {
  std::string name;  // "static 0".."static 2", "fractal 0".."fractal 4"
  TreeParams params;
};

const std::vector<Preset>& presets();

}  // namespace trees
