// Shared by the tree exporter's tests: the demo started in this process (its window, textures
// and eleven tree lists, as DemoWindowTest starts them), exports made from its lists, and the
// exporter program run as a separate process.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/demo_window_fixture.h"
#include "tools/trees/model.h"
#include "tools/treeexport/options.h"

namespace export_test {

// The options of one demo tree or of the scene (static tree s, fractal tree f).
trees::Subject staticTree(int index);
trees::Subject fractalTree(int index);
trees::Subject scene(int staticIndex, int fractalIndex);

// Captures what the options choose from the demo's lists built in this process.
trees::Model capture(const trees::Subject& options);

// A fresh empty folder under the system's temporary folder, removed by the destructor.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Writes the model as `file` (.glb or .obj with its companions); false on failure.
bool writeModel(const trees::Model& model, const std::filesystem::path& file);

// The JSON chunk of a .glb; null when the file is too short for the length it gives.
nlohmann::json glbJson(const std::filesystem::path& file);

// Runs the treeexport program with `arguments` (a shell-quoted string); returns its exit
// code and fills what it wrote to standard output and standard error.
int runExporter(const std::string& arguments, std::string& out, std::string& err);

}  // namespace export_test
