// The demo's data folder in the source tree (app/data), as an absolute path the build gives:
// found this way whatever the test's working folder, and whatever form the compiler got the
// source files' paths in (__FILE__ is relative when ccache hands it paths relative to a base).
#pragma once

#include <filesystem>

namespace fixtures {

std::filesystem::path appDataFolder();

}  // namespace fixtures
