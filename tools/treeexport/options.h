// The exporter's command line: what to export and where.
#pragma once

#include <string>

#include "tools/trees/subject.h"

namespace treeexport {

struct Options {
  trees::Subject subject;
  std::string dataDir;  // folder of the texture files
  std::string output;   // .glb or .obj
  bool lods = false;    // write the tree's four levels of detail
  bool help = false;
};

// Parses argv; on bad input returns false with a one-line reason in `error`.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

// The usage text printed by --help.
const char* usageText();

}  // namespace treeexport
