/*
 * Builds tree selections, captures them as models through one recorder shared by the whole
 * process, and writes them out or reads back the results of an export. A capture needs the demo's
 * GL context and lists to exist already, while running the exporter as a separate process needs
 * neither. Temporary folders hold the output and logs, and delete them when they go out of scope.
 */
#include "tests/tools/trees/export_fixture.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/writers.h"
#include "tools/trees/capture.h"

namespace export_test {

trees::Subject staticTree(int index) {
  trees::Subject o;
  o.choice = trees::Choice::Static;
  o.staticIndex = index;
  return o;
}

trees::Subject fractalTree(int index) {
  trees::Subject o;
  o.choice = trees::Choice::Fractal;
  o.fractalIndex = index;
  return o;
}

trees::Subject scene(int staticIndex, int fractalIndex) {
  trees::Subject o;
  o.choice = trees::Choice::Scene;
  o.staticIndex = staticIndex;
  o.fractalIndex = fractalIndex;
  return o;
}

trees::Model capture(const trees::Subject& options) {
  static mesh_capture::TriangleRecorder* recorder = nullptr;
  // Never deleted, so no destructor runs at process exit, when the context may be gone.
  if (!recorder) recorder = new mesh_capture::TriangleRecorder;  // lives with the GL context
  trees::Model model;
  std::string error;
  // A failed capture is recorded without stopping the test, and the model is still returned.
  EXPECT_TRUE(trees::captureModel(*recorder, options, model, error)) << error;
  return model;
}

TempFolder::TempFolder() {
  std::string name = (std::filesystem::temp_directory_path() / "treeexport-test-XXXXXX").string();
  // mkdtemp replaces the X's inside name itself. If it fails, path_ stays empty and the destructor
  // removes nothing.
  if (mkdtemp(name.data())) path_ = name;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

bool writeModel(const trees::Model& model, const std::filesystem::path& file) {
  std::vector<trees::OutputFile> files;
  std::string error;
  trees::Format format;
  if (!trees::formatOf(file.string(), format)) return false;
  if (format == trees::Format::Obj) {
    if (!trees::encodeObj(model, file.string(), files, error)) return false;
  } else {
    image_writer::Bytes glb;
    if (!trees::encodeGlb(model, glb, error)) return false;
    files.emplace_back(file.string(), std::move(glb));
  }
  // Reached only once encoding has succeeded, so a model that cannot be encoded never gets as far
  // as replacing files.
  return trees::replaceFiles(files, error);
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
  TempFolder logs;
  const auto outFile = logs.path() / "out.txt";
  const auto errFile = logs.path() / "err.txt";
  // In the sanitizer build the leak checker lists the suppressions it used when the program
  // ends; that list is not the program's own output, whose lines the tests count.
  const std::string command = "LSAN_OPTIONS=\"${LSAN_OPTIONS}:print_suppressions=0\" " +
                              std::string(TREEEXPORT_PROGRAM) + " " + arguments + " >" +
                              outFile.string() + " 2>" + errFile.string();
  // system waits for the command to end, so both logs are complete when read, and they must be
  // read before logs is destroyed.
  const int status = std::system(command.c_str());
  out = readAll(outFile);
  err = readAll(errFile);
  // -1 lies outside the 0 to 255 of real exit codes, so an abnormal end cannot pass for one.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

nlohmann::json glbJson(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 20) return {};
  std::uint32_t length = 0;
  // A .glb has a 12-byte header, then the chunk's little-endian length and its type, 4 bytes each,
  // so the JSON starts at byte 20.
  std::memcpy(&length, bytes.data() + 12, 4);
  // Widened before adding: in 32 bits, a length of 4294967295 plus 20 would wrap to 19 and pass.
  if (20 + static_cast<std::size_t>(length) > bytes.size()) return {};
  return nlohmann::json::parse(bytes.begin() + 20, bytes.begin() + 20 + length, nullptr, false);
}

}  // namespace export_test
