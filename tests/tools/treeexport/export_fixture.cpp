/*
 * Makes exports for the tests in two ways: inside the test process, where options go through
 * capture and writeModel, and as a separate program through runExporter. Both end in files, so a
 * test can compare them byte for byte. One recorder serves all captures of the process, and
 * TempFolder supplies directories that are removed with their object.
 */
#include "tests/tools/treeexport/export_fixture.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/treeexport/model_files.h"
#include "tools/treeexport/tree_capture.h"

namespace export_test {

tree_export::Options staticTree(int index) {
  tree_export::Options o;
  o.subject = tree_export::Subject::Static;
  o.staticIndex = index;
  return o;
}

tree_export::Options fractalTree(int index) {
  tree_export::Options o;
  o.subject = tree_export::Subject::Fractal;
  o.fractalIndex = index;
  return o;
}

tree_export::Options scene(int staticIndex, int fractalIndex) {
  tree_export::Options o;
  o.subject = tree_export::Subject::Scene;
  o.staticIndex = staticIndex;
  o.fractalIndex = fractalIndex;
  return o;
}

tree_export::Model capture(const tree_export::Options& options) {
  static mesh_capture::TriangleRecorder* recorder = nullptr;
  if (!recorder) recorder = new mesh_capture::TriangleRecorder;  // lives with the GL context
  tree_export::Model model;
  std::string error;
  // A failed capture marks the test as failed but does not stop it; the model is still returned.
  EXPECT_TRUE(tree_export::captureModel(*recorder, options, model, error)) << error;
  return model;
}

TempFolder::TempFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "treeexport-test-XXXXXX").string();
  // mkdtemp replaces the X's in the string itself, so the path is taken afterwards. On failure
  // path_ stays empty and the destructor removes nothing.
  if (mkdtemp(name.data())) path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool writeModel(const tree_export::Model& model, const std::filesystem::path& file) {
  std::vector<tree_export::OutputFile> files;
  std::string error;
  tree_export::Format format;
  if (!tree_export::formatOf(file.string(), format)) return false;
  if (format == tree_export::Format::Obj) {
    // An OBJ export is a set of files, so the encoder fills the list itself, while a GLB is a
    // single entry.
    if (!tree_export::encodeObj(model, file.string(), files, error)) return false;
  } else {
    image_writer::Bytes glb;
    if (!tree_export::encodeGlb(model, glb, error)) return false;
    files.emplace_back(file.string(), std::move(glb));
  }
  return tree_export::writeFilesAtomically(files, error);
}

namespace {
std::string readAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}
}  // namespace

int runExporter(const std::string& arguments, std::string& out, std::string& err) {
  // The logs get a folder of their own, so a test that lists its output folder sees only what the
  // exporter left there.
  TempFolder logs;
  const auto outFile = logs.path() / "out.txt";
  const auto errFile = logs.path() / "err.txt";
  // In the sanitizer build the leak checker lists the suppressions it used when the program
  // ends; that list is not the program's own output, whose lines the tests count.
  const std::string command = "LSAN_OPTIONS=\"${LSAN_OPTIONS}:print_suppressions=0\" " +
                              std::string(TREEEXPORT_PROGRAM) + " " + arguments + " >" +
                              outFile.string() + " 2>" + errFile.string();
  // The shell splits the arguments into words and returns once the program has ended, so both logs
  // are complete when read.
  const int status = std::system(command.c_str());
  out = readAll(outFile);
  err = readAll(errFile);
  // system returns a wait status, not the exit code: on Linux exit code 2 arrives as 512.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace export_test
