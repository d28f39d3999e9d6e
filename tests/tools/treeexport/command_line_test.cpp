// The treeexport program as a user runs it: its report, its files, the demo's very trees
// in a process of its own, and bad input (one line, exit code 2, nothing left behind).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "tests/tools/trees/export_fixture.h"
#include "tools/trees/writers.h"

namespace {

using export_test::runExporter;
using export_test::TempFolder;

std::vector<char> bytesOf(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> filesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class CommandLine : public DemoWindowTest {};

// The program builds the demo's trees in a process of its own; its file must be the file made
// here from the lists of the demo started in this process, byte for byte.
TEST_F(CommandLine, DemoTreesComeOutAsTheDemoBuildsThem) {
  TempFolder folder;
  const int fractals[] = {0, 4};
  for (int i : fractals) {
    std::string out, err;
    const auto file = folder.path() / ("fractal" + std::to_string(i) + ".glb");
    ASSERT_EQ(runExporter("--fractal " + std::to_string(i) + " --out " + file.string(), out, err), 0) << err;
    const auto here = folder.path() / "here.glb";
    ASSERT_TRUE(export_test::writeModel(export_test::capture(export_test::fractalTree(i)), here));
    EXPECT_EQ(bytesOf(file), bytesOf(here)) << "fractal " << i;
  }
  std::string out, err;
  const auto file = folder.path() / "static1.glb";
  ASSERT_EQ(runExporter("--static 1 --out " + file.string(), out, err), 0) << err;
  const auto here = folder.path() / "here.glb";
  ASSERT_TRUE(export_test::writeModel(export_test::capture(export_test::staticTree(1)), here));
  EXPECT_EQ(bytesOf(file), bytesOf(here));
}

// --random with the demo's quality and levels at index N is the demo's fractal tree N, and
// a different index is a different tree.
TEST_F(CommandLine, RandomTreeIndexCountsTheFractalTreesBuiltBefore) {
  TempFolder folder;
  std::string out, err;
  const auto demoTree = folder.path() / "demo.glb";
  const auto random = folder.path() / "random.glb";
  const auto other = folder.path() / "other.glb";
  ASSERT_EQ(runExporter("--fractal 3 --out " + demoTree.string(), out, err), 0) << err;
  ASSERT_EQ(runExporter("--random 10,4,3 --out " + random.string(), out, err), 0) << err;
  ASSERT_EQ(runExporter("--random 10,4,2 --out " + other.string(), out, err), 0) << err;
  EXPECT_EQ(bytesOf(demoTree), bytesOf(random));
  EXPECT_NE(bytesOf(demoTree), bytesOf(other));
}

TEST_F(CommandLine, ReportsCountsAndWritesObjWithItsCompanions) {
  TempFolder folder;
  std::string out, err;
  ASSERT_EQ(runExporter("--branching 35,2 --out " + (folder.path() / "small.obj").string(), out, err), 0)
      << err;
  EXPECT_EQ(filesIn(folder.path()),
            (std::vector<std::string>{"small.mtl", "small.obj", "small_bark.png", "small_foliage.png"}));
  // Two pieces per fork: 1 + 2 * (2 + 4 + 8 + 16) strips of 42 triangles, 8 + 16 cards; the
  // 30 branch tips' 21 triangles each with two corners at the apex are left out.
  EXPECT_NE(out.find("bark: "), std::string::npos) << out;
  EXPECT_NE(out.find(", " + std::to_string(61 * 42 - 30 * 21) + " triangles"), std::string::npos) << out;
  EXPECT_NE(out.find("left out: " + std::to_string(30 * 21) + " triangles of zero area"), std::string::npos) << out;
  EXPECT_NE(out.find("foliage: 96 vertices, 48 triangles"), std::string::npos) << out;
}

struct BadInput {
  const char* arguments;   // "{dir}" stands for the test's empty folder
  const char* message;     // a part of the one-line message
};

const BadInput kBadInputs[] = {
    {"--static 0 --colour red --out {dir}/t.glb", "unknown option --colour"},
    {"--static 3 --out {dir}/t.glb", "out of range"},
    {"--fractal 5 --out {dir}/t.glb", "out of range"},
    {"--fractal -1 --out {dir}/t.glb", "out of range"},
    {"--random 10,4,100 --out {dir}/t.glb", "out of range"},
    {"--branching 30,9 --out {dir}/t.glb", "out of range"},
    {"--static 1 --out", "missing value after --out"},
    {"--static", "missing value after --static"},
    {"--static 1", "missing value"},
    {"--static x1 --out {dir}/t.glb", "bad value"},
    {"--static 1 --out {dir}/no/such/folder/t.glb", "cannot write"},
    {"--static 1 --out {dir}/t.fbx", "unknown extension"},
    {"--static 1 --out {dir}/t", "unknown extension"},
    {"--static 1 --fractal 2 --out {dir}/t.glb", "only one"},
    {"--static 1 --data {dir} --out {dir}/t.glb", "no corteccia01.bmp"},
    {"--lods --scene --out {dir}/t.glb", "--lods takes one tree, not --scene"},
};

TEST_F(CommandLine, BadInputGetsOneLineAndExitCode2AndLeavesNothing) {
  for (const BadInput& bad : kBadInputs) {
    TempFolder folder;
    std::string arguments = bad.arguments;
    for (std::size_t at; (at = arguments.find("{dir}")) != std::string::npos;)
      arguments.replace(at, 5, folder.path().string());
    SCOPED_TRACE(arguments);
    std::string out, err;
    EXPECT_EQ(runExporter(arguments, out, err), 2);
    EXPECT_NE(err.find(bad.message), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(out.empty()) << out;
    EXPECT_TRUE(filesIn(folder.path()).empty());
  }
}

// An output that cannot be put in place (a folder stands where a file of the set should go)
// fails after the work is done, with exit code 1: the user's earlier file comes back byte for
// byte, and no temporary file is left.
TEST_F(CommandLine, OutputThatCannotBePlacedFailsAndKeepsTheUsersFiles) {
  TempFolder folder;
  std::ofstream(folder.path() / "t.obj") << "the user's own text";
  std::filesystem::create_directory(folder.path() / "t.mtl");
  std::string out, err;
  EXPECT_EQ(runExporter("--static 0 --out " + (folder.path() / "t.obj").string(), out, err), 1);
  EXPECT_NE(err.find("cannot write " + (folder.path() / "t.mtl").string() + ": Is a directory"),
            std::string::npos) << err;
  EXPECT_EQ(filesIn(folder.path()), (std::vector<std::string>{"t.mtl", "t.obj"}));
  const auto bytes = bytesOf(folder.path() / "t.obj");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "the user's own text");
}

// Writing replaces an older export whole.
TEST_F(CommandLine, WritingReplacesAnOlderFile) {
  TempFolder folder;
  const auto file = folder.path() / "t.glb";
  std::ofstream(file) << "old";
  std::string out, err;
  ASSERT_EQ(runExporter("--static 0 --out " + file.string(), out, err), 0) << err;
  const auto bytes = bytesOf(file);
  ASSERT_GT(bytes.size(), 12u);
  EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "glTF");
  EXPECT_EQ(filesIn(folder.path()), std::vector<std::string>{"t.glb"});
}

// --lods writes the levels of detail: with --params as with the demo's trees, one .glb whose
// report names each level, or an .obj set per level, all put in place together.
TEST_F(CommandLine, LodsWriteEveryLevelFromParamsAndAsObjSets) {
  TempFolder folder;
  const auto params = folder.path() / "tree.json";
  std::ofstream(params) << R"({"version": 2, "kind": "random", "random": {"quality": 10, "levels": 3, "index": 1}})";
  std::string out, err;
  ASSERT_EQ(runExporter("--lods --params " + params.string() + " --out " + (folder.path() / "t.glb").string(), out, err), 0)
      << err;
  for (int k = 0; k < 4; ++k) EXPECT_NE(out.find("LOD" + std::to_string(k) + ":"), std::string::npos) << out;
  const auto glb = bytesOf(folder.path() / "t.glb");
  ASSERT_GT(glb.size(), 20u);
  EXPECT_NE(std::string(glb.begin(), glb.end()).find("\"MSFT_lod\""), std::string::npos);

  ASSERT_EQ(runExporter("--lods --fractal 1 --out " + (folder.path() / "pine.obj").string(), out, err), 0) << err;
  const auto names = filesIn(folder.path());
  for (int k = 0; k < 4; ++k) {
    const std::string stem = "pine_LOD" + std::to_string(k);
    for (const std::string ext : {".obj", ".mtl", k < 3 ? "_foliage.png" : "_impostor.png"})
      EXPECT_NE(std::find(names.begin(), names.end(), stem + ext), names.end()) << stem + ext;
  }
}

}  // namespace

// --params takes a parameter file as the workshop saves it: the same tree as the values
// given on the command line; a bad file gets one line and exit code 2, and nothing is written.
TEST_F(CommandLine, ParamsFileGivesItsTreeAndABadFileWritesNothing) {
  TempFolder folder;
  const auto params = folder.path() / "tree.json";
  std::ofstream(params) << R"({"version": 1, "kind": "branching", "branching": {"angle": 35, "pieces": 2,
    "radius": 0.2, "height": 3, "length": 1.5, "cardSize": 0.3}})";
  std::string out, err;
  ASSERT_EQ(runExporter("--params " + params.string() + " --out " + (folder.path() / "a.glb").string(), out, err), 0)
      << err;
  ASSERT_EQ(runExporter("--branching 35,2,0.2,3,1.5,0.3 --out " + (folder.path() / "b.glb").string(), out, err), 0)
      << err;
  EXPECT_EQ(bytesOf(folder.path() / "a.glb"), bytesOf(folder.path() / "b.glb"));

  const std::pair<const char*, const char*> kBadFiles[] = {
      {"{\"version\": 1, \"kind\"", "not a JSON document"},
      {"{\"version\": 3, \"kind\": \"fractal\"}", "version 3 is not supported"},
      {R"({"version": 1, "kind": "fractal", "fractal": {"quality": 0, "levels": 4, "index": 0}})",
       "quality 0 out of range 1..64"},
  };
  for (const auto& [text, message] : kBadFiles) {
    SCOPED_TRACE(text);
    TempFolder target;
    std::ofstream(params) << text;
    EXPECT_EQ(runExporter("--params " + params.string() + " --out " + (target.path() / "t.glb").string(), out, err), 2);
    EXPECT_NE(err.find(message), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(filesIn(target.path()).empty());
  }
  EXPECT_EQ(runExporter("--params " + (folder.path() / "none.json").string() + " --out t.glb", out, err), 2);
  EXPECT_NE(err.find("cannot read"), std::string::npos) << err;
}
