// The exporter's command line: what to export and where.
#pragma once

#include <string>

#include "tools/tree_params/tree_params.h"

namespace tree_export {

enum class Subject { Static, Fractal, Branching, Random, Scene };

// The shapes of the trees made from parameters, with their ranges (tools/tree_params).
using tree_params::BranchingShape;
using tree_params::RandomShape;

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
