// The exporter's command line: what to export and where.
#pragma once

#include <string>

namespace tree_export {

enum class Subject { Static, Fractal, Branching, Random, Scene };

// A fixed-level tree with its leaf crown (the arguments of TREE and TREELEAF).
struct BranchingShape {
  float angle = 40.0f;   // lean of every branch from its parent, degrees
  int pieces = 4;        // branches per fork
  float radius = 0.25f;  // trunk radius at the base
  float height = 3.6f;   // trunk height
  float length = 1.75f;  // length of the level-1 and level-2 branches
};

// A fractal tree (the arguments of TREEFRACTAL3D) and its place in the process-wide random
// sequence: `index` earlier trees of the same shape are built first.
struct RandomShape {
  int quality = 10;
  int levels = 4;
  int index = 0;
};

struct Options {
  Subject subject = Subject::Static;
  int staticIndex = 0;   // 0..2, also the scene's static tree
  int fractalIndex = 0;  // 0..4, also the scene's fractal tree
  BranchingShape branching;
  RandomShape random;
  std::string dataDir;   // folder of the texture files
  std::string output;    // .glb or .obj
  bool help = false;
};

enum class Format { Glb, Obj };

// Parses argv; on bad input returns false with a one-line reason in `error`.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

// The format an output path asks for; false for any other extension.
bool formatOf(const std::string& path, Format& format);

// The usage text printed by --help.
const char* usageText();

}  // namespace tree_export
