// What a killed replacement left beside its targets is cleared by the next replacement of
// those targets: only files of our names, and only those whose writer no longer runs.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/tools/trees/export_fixture.h"
#include "tests/tools/trees/replacement_fixture.h"

namespace {

using export_test::TempFolder;
using namespace replacement_test;

// A pid that no process has: a child that has ended and been waited for.
pid_t endedPid() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  waitpid(child, nullptr, 0);
  return child;
}

TEST(FileReplacementLeftovers, TheNextReplacementRemovesOnlyOurNamesOfEndedWriters) {
  const std::string dead = std::to_string(endedPid());
  const std::string live = std::to_string(getpid());
  ASSERT_NE(kill(std::stoi(dead), 0), 0);
  ASSERT_EQ(errno, ESRCH);
  struct Leftover {
    std::string name;
    bool removed;
  };
  const Leftover leftovers[] = {
      {"t.obj.tmp." + dead + ".abcDEF", true},   // new content of a killed writer
      {"t.obj.old." + dead + ".Zz0912", true},   // an earlier file it kept
      {"t.mtl.tmp." + dead + ".q1W2e3", true},   // beside a target that does not exist yet
      {"t.obj.tmp." + live + ".abcdef", false},  // a writer that still runs
      {"t.obj.old.1.abcdef", false},             // pid 1 always runs
      {"t.obj.tmp.abcdef", false},               // no pid: not our name
      {"t.obj.old." + dead, false},
      {"t.obj.old." + dead + ".abcde", false},
      {"t.obj.old." + dead + ".abcdefg", false},
      {"t.obj.old." + dead + ".abc-ef", false},
      {"t.obj.old.0" + dead + ".abcdef", false},
      {"t.obj.bak." + dead + ".abcdef", false},
      {"u.obj.tmp." + dead + ".abcdef", false},  // beside a file that is not written
      {"xt.obj.tmp." + dead + ".abcdef", false},
  };
  TempFolder folder;
  const std::vector<Target> targets{{"t.obj", "earlier obj", "new obj"}, {"t.mtl", std::nullopt, "new mtl"}};
  putEarlier(folder.path(), targets);
  for (const Leftover& l : leftovers) writeFile(folder.path() / l.name, "left " + l.name);
  const std::string folderOfOurName = "t.obj.tmp." + dead + ".folder";
  std::filesystem::create_directory(folder.path() / folderOfOurName);

  std::string error;
  ASSERT_TRUE(trees::replaceFiles(newFiles(folder.path(), targets), error)) << error;
  EXPECT_EQ(notAllNew(folder.path(), targets), "");
  for (const Leftover& l : leftovers) {
    if (l.removed) EXPECT_FALSE(std::filesystem::exists(folder.path() / l.name)) << l.name;
    else EXPECT_EQ(contentOf(folder.path() / l.name), "left " + l.name) << l.name;
  }
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / folderOfOurName));
}

}  // namespace
