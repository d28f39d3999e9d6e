// Writing a set of files all or nothing: a failure on any file of the set leaves every earlier
// file as it was, byte for byte, and nothing else behind.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/tools/trees/export_fixture.h"
#include "tests/tools/trees/replacement_fixture.h"
#include "tools/trees/writers.h"

namespace {

using export_test::TempFolder;
using replacement_test::contentOf;
using replacement_test::namesIn;

const char* const kObjSet[] = {"t.obj", "t.mtl", "t_bark.png", "t_foliage.png"};

std::vector<trees::OutputFile> newSet(const std::filesystem::path& folder) {
  std::vector<trees::OutputFile> files;
  for (const char* name : kObjSet) {
    const std::string text = std::string("new ") + name;
    files.emplace_back((folder / name).string(), image_writer::Bytes(text.begin(), text.end()));
  }
  return files;
}

// The user's own files stand at every target but one, where a folder stands: placing that
// one fails, whichever file of the set it is.
TEST(AtomicFiles, FailureOnAnyFileOfASetPutsEveryEarlierFileBack) {
  for (std::size_t blocked = 0; blocked < std::size(kObjSet); ++blocked) {
    SCOPED_TRACE(kObjSet[blocked]);
    TempFolder folder;
    for (std::size_t i = 0; i < std::size(kObjSet); ++i) {
      if (i == blocked)
        std::filesystem::create_directory(folder.path() / kObjSet[i]);
      else
        std::ofstream(folder.path() / kObjSet[i], std::ios::binary) << "user's " << kObjSet[i] << '\0' << i;
    }
    const auto before = namesIn(folder.path());
    std::string error;
    EXPECT_FALSE(trees::replaceFiles(newSet(folder.path()), error));
    EXPECT_NE(error.find((folder.path() / kObjSet[blocked]).string() + ": Is a directory"), std::string::npos)
        << error;
    EXPECT_EQ(namesIn(folder.path()), before);
    EXPECT_TRUE(std::filesystem::is_directory(folder.path() / kObjSet[blocked]));
    for (std::size_t i = 0; i < std::size(kObjSet); ++i) {
      if (i == blocked) continue;
      EXPECT_EQ(contentOf(folder.path() / kObjSet[i]), "user's " + std::string(kObjSet[i]) + '\0' + std::to_string(i));
    }
  }
}

// Some targets exist and some do not: all are replaced or made, and nothing else is left.
TEST(AtomicFiles, SuccessReplacesEarlierFilesAndLeavesNothingElse) {
  TempFolder folder;
  std::ofstream(folder.path() / "t.obj") << "user's obj";
  std::ofstream(folder.path() / "t_bark.png") << "user's png";
  std::string error;
  ASSERT_TRUE(trees::replaceFiles(newSet(folder.path()), error)) << error;
  EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"t.mtl", "t.obj", "t_bark.png", "t_foliage.png"}));
  for (const char* name : kObjSet) EXPECT_EQ(contentOf(folder.path() / name), std::string("new ") + name);
}

}  // namespace
