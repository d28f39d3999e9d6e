// Durable file replacement stopped or failed at each of its file-system calls in turn.
//
// A stop is a crash: a child process runs the replacement and ends itself right after its
// k-th call, for k = 1, 2, ... until it finishes without stopping. Whatever the moment, each
// target must be there, complete, with its earlier or its new content (one that did not exist
// may also still be missing), and the next replacement must put the new set in place and
// clear what the stopped one left. A failure is a refused call: the replacement must report it
// and put every earlier file back.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <set>

#include "tests/tools/trees/export_fixture.h"
#include "tests/tools/trees/replacement_fixture.h"
#include "tools/trees/file_replacement_seam.h"
#include "tools/trees/leftover_names.h"

namespace {

using export_test::TempFolder;
using namespace replacement_test;
namespace seam = trees::replacement_seam;

struct Case {
  const char* label;
  std::vector<Target> targets;
  int linkErrno;  // hard links refused with this errno (the earlier files are copied), or 0
};

Target target(const std::string& name, bool existed, std::size_t earlierSize, std::size_t newSize) {
  Target t{name, std::nullopt, contentFor("new " + name, newSize)};
  if (existed) t.earlier = contentFor("earlier " + name, earlierSize);
  return t;
}

std::vector<Target> objSet() {
  return {target("t.obj", true, 7000, 9000), target("t.mtl", false, 0, 300),
          target("t_bark.png", true, 5000, 4000), target("t_foliage.png", false, 0, 6000)};
}

std::vector<Case> cases() {
  return {
      {"a .glb over an earlier one", {target("t.glb", true, 20000, 30000)}, 0},
      {"a .glb where there was none", {target("t.glb", false, 0, 30000)}, 0},
      {"an OBJ set, some targets earlier", objSet(), 0},
      {"an OBJ set where hard links are refused", objSet(), EPERM},
  };
}

// What the child process does at each call; set before fork.
int stopAfter = 0;
int callsMade = 0;
int reportFd = -1;
int linkErrno = 0;

int refuseLinks(seam::Call call, const std::string&, const std::string&) {
  return call == seam::Call::Link ? linkErrno : 0;
}

void stopAtTheChosenCall(seam::Call call, const std::string& path, const std::string& to) {
  if (++callsMade < stopAfter) return;
  const std::string line = std::string(seam::nameOf(call)) + " " + path + (to.empty() ? "" : " -> " + to);
  if (write(reportFd, line.data(), line.size()) < 0) _exit(5);
  _exit(3);
}

enum class Outcome { Stopped, Finished, Broken };

// Runs the replacement in a child that ends itself after its k-th call; `lastCall` tells
// which call that was.
Outcome replaceStoppingAfter(int k, const Case& c, const std::filesystem::path& folder, std::string& lastCall) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return Outcome::Broken;
  const auto files = newFiles(folder, c.targets);
  const pid_t child = fork();
  if (child == 0) {
    close(pipeFds[0]);
    stopAfter = k;
    reportFd = pipeFds[1];
    linkErrno = c.linkErrno;
    seam::setHooks(refuseLinks, stopAtTheChosenCall);
    std::string error;
    _exit(trees::replaceFiles(files, error) ? 0 : 4);
  }
  close(pipeFds[1]);
  int status = 0;
  waitpid(child, &status, 0);
  char buffer[4096];
  const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
  close(pipeFds[0]);
  lastCall.assign(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
  if (!WIFEXITED(status)) return Outcome::Broken;
  if (WEXITSTATUS(status) == 3) return Outcome::Stopped;
  return WEXITSTATUS(status) == 0 ? Outcome::Finished : Outcome::Broken;
}

TEST(FileReplacementSteps, AStopAfterAnyCallLeavesEveryTargetCompleteEarlierOrNew) {
  constexpr int kMostCalls = 1000;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.label);
    int k = 1;
    for (; k <= kMostCalls; ++k) {
      TempFolder folder;
      putEarlier(folder.path(), c.targets);
      std::string lastCall;
      const Outcome outcome = replaceStoppingAfter(k, c, folder.path(), lastCall);
      ASSERT_NE(outcome, Outcome::Broken) << "the replacement failed or crashed at call " << k;
      if (outcome == Outcome::Finished) {
        EXPECT_EQ(notAllNew(folder.path(), c.targets), "");
        EXPECT_EQ(namesIn(folder.path()), targetNames(c.targets));
        break;
      }
      SCOPED_TRACE("stopped after call " + std::to_string(k) + ": " + lastCall);
      EXPECT_EQ(neitherEarlierNorNew(folder.path(), c.targets), "");
      // The next run clears the stopped one's files.
      std::string error;
      EXPECT_TRUE(trees::replaceFiles(newFiles(folder.path(), c.targets), error)) << error;
      EXPECT_EQ(notAllNew(folder.path(), c.targets), "");
      EXPECT_EQ(namesIn(folder.path()), targetNames(c.targets));
      if (HasFailure()) return;  // one stop's report is enough
    }
    EXPECT_LE(k, kMostCalls) << "the replacement never finished";
    EXPECT_GT(k, 5) << "too few calls to have written anything";
  }
}

// The refusal in force for the replacement in this process.
int refuseCall = 0;  // refuses the call of this number (from 1) with EIO; 0: none
int callsAsked = 0;
seam::Call refusedCall{};
std::string refusedPath;

int refuseTheChosenCall(seam::Call call, const std::string& path, const std::string& to) {
  if (++callsAsked == refuseCall) {
    refusedCall = call;
    refusedPath = path;
    return EIO;
  }
  return refuseLinks(call, path, to);
}

// Our own names beside the targets, left by this process.
bool onlyOurNamesBesides(const std::vector<std::string>& names, const std::vector<Target>& targets) {
  for (const std::string& name : names) {
    bool known = false;
    for (const Target& t : targets)
      known = known || name == t.name || trees::leftover_names::writerOf(name, t.name) == getpid();
    if (!known) return false;
  }
  return true;
}

TEST(FileReplacementSteps, AFailureAtAnyCallPutsEveryEarlierFileBack) {
  constexpr int kMostCalls = 1000;
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.label);
    std::set<seam::Call> failedSetAt;
    int k = 1;
    for (; k <= kMostCalls; ++k) {
      TempFolder folder;
      putEarlier(folder.path(), c.targets);
      const auto before = namesIn(folder.path());
      refuseCall = k;
      callsAsked = 0;
      linkErrno = c.linkErrno;
      seam::setHooks(refuseTheChosenCall, nullptr);
      std::string error;
      const bool replaced = trees::replaceFiles(newFiles(folder.path(), c.targets), error);
      seam::setHooks(nullptr, nullptr);
      if (callsAsked < k) {  // no call was refused: the replacement went through
        EXPECT_TRUE(replaced) << error;
        break;
      }
      SCOPED_TRACE("refused call " + std::to_string(k) + ": " + seam::nameOf(refusedCall) + " " + refusedPath);
      const bool singleFolderFlush = c.targets.size() == 1 && (refusedCall == seam::Call::OpenFolder ||
                                                               refusedCall == seam::Call::FlushFolder);
      if (!replaced && !singleFolderFlush) {
        failedSetAt.insert(refusedCall);
        const bool folderStep = refusedCall == seam::Call::OpenFolder || refusedCall == seam::Call::FlushFolder;
        const std::string named = folderStep ? "cannot flush the folder " + folder.path().string() + " "
                                             : folder.path().string() + "/t";
        EXPECT_NE(error.find(named), std::string::npos) << error;
        EXPECT_EQ(error.find("could not"), std::string::npos) << error;
        EXPECT_EQ(notAsBefore(folder.path(), c.targets), "");
        EXPECT_EQ(namesIn(folder.path()), before);
      } else if (!replaced) {
        // After its rename a single file has no earlier one to go back to.
        EXPECT_NE(error.find("the new file is in place"), std::string::npos) << error;
        EXPECT_EQ(notAllNew(folder.path(), c.targets), "");
      } else {
        // Only clearing up may fail without failing the replacement: the second names after
        // the set is in place, leftovers of others, closing a folder or an earlier file read.
        const bool readFileClosed = refusedCall == seam::Call::Close && refusedPath.find(".tmp.") == std::string::npos &&
                                    refusedPath.find(".old.") == std::string::npos;
        EXPECT_TRUE(refusedCall == seam::Call::Remove || refusedCall == seam::Call::ReadFolder ||
                    refusedCall == seam::Call::CloseFolder || readFileClosed);
        EXPECT_EQ(notAllNew(folder.path(), c.targets), "");
        EXPECT_TRUE(onlyOurNamesBesides(namesIn(folder.path()), c.targets));
      }
      if (HasFailure()) return;
    }
    EXPECT_LE(k, kMostCalls) << "the replacement never finished";
    // Every kind of step whose failure must undo the set did fail it.
    std::set<seam::Call> expected{seam::Call::Inspect, seam::Call::Create, seam::Call::SetMode, seam::Call::Write,
                                  seam::Call::Flush,   seam::Call::Close,  seam::Call::Rename};
    if (c.targets.size() > 1) {
      expected.insert({seam::Call::OpenFolder, seam::Call::FlushFolder});
      expected.insert(c.linkErrno == 0 ? seam::Call::Link : seam::Call::Read);
    }
    for (const seam::Call call : expected) EXPECT_TRUE(failedSetAt.count(call)) << seam::nameOf(call);
  }
}

// Refuses the rename of t_bark.png's new file into place, and every rename that would put an
// earlier file back.
int refuseBarkAndRestores(seam::Call call, const std::string& path, const std::string& to) {
  if (call != seam::Call::Rename) return refuseLinks(call, path, to);
  if (to.ends_with("/t_bark.png") && path.find(".tmp.") != std::string::npos) return EIO;
  return path.find(".old.") != std::string::npos ? EACCES : 0;
}

TEST(FileReplacementSteps, AnEarlierFileThatCannotBePutBackIsReportedWhereItIs) {
  for (const int refusedLinks : {0, EPERM}) {
    SCOPED_TRACE(refusedLinks ? "hard links refused" : "hard links");
    TempFolder folder;
    const auto targets = objSet();
    putEarlier(folder.path(), targets);
    linkErrno = refusedLinks;
    seam::setHooks(refuseBarkAndRestores, nullptr);
    std::string error;
    EXPECT_FALSE(trees::replaceFiles(newFiles(folder.path(), targets), error));
    seam::setHooks(nullptr, nullptr);
    // t.obj was renamed into place before t_bark.png failed; its earlier file stays kept.
    std::vector<std::string> kept;
    for (const std::string& name : namesIn(folder.path()))
      if (trees::leftover_names::writerOf(name, "t.obj") == getpid()) kept.push_back(name);
    ASSERT_EQ(kept.size(), 1u);
    const auto keptPath = (folder.path() / kept[0]).string();
    EXPECT_NE(error.find("cannot write " + (folder.path() / "t_bark.png").string() + ": Input/output error"),
              std::string::npos) << error;
    EXPECT_NE(error.find("the earlier " + (folder.path() / "t.obj").string() +
                         " could not be put back (Permission denied) and is now " + keptPath),
              std::string::npos) << error;
    EXPECT_EQ(contentOf(keptPath), targets[0].earlier);
    EXPECT_EQ(contentOf(folder.path() / "t.obj"), targets[0].next);
    // Every other target is as before: the new t.mtl removed, the earlier t_bark.png untouched.
    EXPECT_EQ(notAsBefore(folder.path(), {targets[1], targets[2], targets[3]}), "");
    EXPECT_EQ(namesIn(folder.path()), (std::vector<std::string>{"t.obj", kept[0], "t_bark.png"}));
  }
}

}  // namespace
