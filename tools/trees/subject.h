// What to build and draw: one of the demo's trees, a tree made from its parameters, or the
// demo's whole scene. The demo's trees keep the demo's names: static tree N (TREE with its
// TREELEAF crown, 0..2) and fractal tree N (the N-th TREEFRACTAL3D of the demo, 0..4). Trees
// made from parameters are of two kinds, branching (TREE) and random (TREEFRACTAL3D).
#pragma once

#include "tools/trees/params.h"

namespace trees {

enum class Choice { Static, Fractal, Branching, Random, Scene };

struct Subject {
  Choice choice = Choice::Static;
  int staticIndex = 0;   // 0..2, also the scene's static tree
  int fractalIndex = 0;  // 0..4, also the scene's fractal tree
  BranchingShape branching;
  RandomShape random;
};

// The subject of a tree made from a parameter set.
inline Subject subjectOf(const TreeParams& p) {
  Subject s;
  s.choice = p.kind == Kind::Branching ? Choice::Branching : Choice::Random;
  s.branching = p.branching;
  s.random = p.random;
  return s;
}

}  // namespace trees
