// workshop: shape a tree with sliders, watch it change at once, and export it.
//   workshop [--data DIR] [FILE.json]
// FILE.json is a parameter file saved by the workshop; DIR holds the demo's three textures.
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/trees/params_file.h"
#include "tools/trees/presets.h"
#include "tools/workshop/workshop.h"

#ifndef WORKSHOP_DATA_DIR
#define WORKSHOP_DATA_DIR "."
#endif

namespace {

constexpr int kBadInput = 2;

int usage(const std::string& why) {
  std::fprintf(stderr, "workshop: %s\nusage: workshop [--data DIR] [FILE.json]\n", why.c_str());
  return kBadInput;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataDir = WORKSHOP_DATA_DIR;
  std::string paramsFile;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("usage: workshop [--data DIR] [FILE.json]\n");
      return 0;
    }
    if (arg == "--data") {
      if (i + 1 >= argc) return usage("missing value after --data");
      dataDir = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      return usage("unknown option " + arg);
    } else if (paramsFile.empty()) {
      paramsFile = arg;
    } else {
      return usage("give one parameter file only");
    }
  }

  // The default fractal tree, the demo's first.
  trees::TreeParams first = trees::presets()[3].params;
  std::string error;
  if (!paramsFile.empty() && !trees::loadParamsFile(paramsFile, first, error))
    return usage(error);

  if (!workshop::openWorkshop(dataDir, first, error)) {
    std::fprintf(stderr, "workshop: %s\n", error.c_str());
    workshop::closeWorkshop();
    return 1;
  }
  // A pass draws only when something changed; between passes the program waits for input.
  while (workshop::workshopPass()) workshop::waitForNextPass();
  workshop::closeWorkshop();
  return 0;
}
