// The real treeexport killed (SIGKILL) at random moments while it replaces an existing .glb
// and an existing OBJ set, one lane for each, side by side.
//
// A run's write phase starts when its first temporary file appears in the folder (seen
// through inotify). A few runs that are not killed measure how long the phase lasts, from that
// event to the last name the run changes; then each run is killed after a random delay within
// the median length. After every kill each target must be there with the whole of its earlier or
// its whole new content, and besides the targets only the killed run's own files may be left:
// those of runs killed before were cleared when this one started writing. A last full run
// leaves exactly the new files.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fcntl.h>
#include <map>
#include <random>
#include <thread>

#include "tests/tools/trees/export_fixture.h"
#include "tests/tools/trees/replacement_fixture.h"
#include "tests/tools/treeexport/crash_soak/folder_watch.h"

extern char** environ;

namespace {

using namespace replacement_test;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr int kKillsPerLane = 100;
constexpr int kMostRunsPerLane = 300;
constexpr int kCalibrationRuns = 3;
// Generous, for a machine whose cores are busy: how long a run may take to start writing.
constexpr auto kStartCeiling = std::chrono::seconds(120);

struct Lane {
  Lane(std::string label, std::string outName) : label(std::move(label)), outName(std::move(outName)) {}
  std::string label;
  std::string outName;  // tree.glb or tree.obj
  export_test::TempFolder folder;
  export_test::TempFolder logs;
  std::vector<Target> targets;
  std::vector<std::string> failures;
  int kills = 0;
  int runs = 0;
  int finishedFirst = 0;                   // runs that ended before their kill
  std::map<int, int> killsByNewTargets;   // how far the kills got: number of targets new
  double writePhaseMs = 0;

  void fail(const std::string& what) { failures.push_back(label + ": " + what); }
};

// Starts treeexport writing the second fractal tree to the lane's output; 0 on failure.
pid_t startExport(Lane& lane) {
  const std::string out = (lane.folder.path() / lane.outName).string();
  const std::string log = (lane.logs.path() / "stderr.txt").string();
  const char* argv[] = {TREEEXPORT_PROGRAM, "--fractal", "1", "--out", out.c_str(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int error = posix_spawn(&pid, TREEEXPORT_PROGRAM, &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  return error == 0 ? pid : 0;
}

std::string stderrOf(const Lane& lane) { return contentOf(lane.logs.path() / "stderr.txt").value_or(""); }

bool isTemporary(const std::string& name) { return name.find(".tmp.") != std::string::npos; }

// Waits for the run's first temporary file; false (with the reason in the lane) when the run
// ended first or the ceiling passed.
bool awaitWritePhase(Lane& lane, crash_soak::FolderWatch& watch, pid_t pid) {
  const auto deadline = Clock::now() + kStartCeiling;
  while (Clock::now() < deadline) {
    // A temporary created: removals of earlier runs' files come before and do not count.
    for (const auto& event : watch.next(milliseconds(20)))
      if (event.created && isTemporary(event.name)) return true;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      lane.fail("treeexport ended before writing (status " + std::to_string(status) + "): " + stderrOf(lane));
      return false;
    }
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  lane.fail("treeexport wrote nothing within " + std::to_string(kStartCeiling.count()) + " s");
  return false;
}

// After a run that finished: exactly the new files.
void expectAllNew(Lane& lane, const char* when) {
  const std::string wrong = notAllNew(lane.folder.path(), lane.targets);
  if (!wrong.empty()) lane.fail(std::string(when) + ": " + wrong);
  if (namesIn(lane.folder.path()) != targetNames(lane.targets)) lane.fail(std::string(when) + ": files left beside the targets");
}

// Our names that `pid` gives its files beside a target.
bool isFileOf(const std::string& name, const std::string& target, pid_t pid) {
  for (const char* kind : {".tmp.", ".old."})
    if (name.starts_with(target + kind + std::to_string(pid) + ".")) return true;
  return false;
}

// After a kill: every target complete, earlier or new, and only the killed run's own files
// beside them.
void checkAfterKill(Lane& lane, pid_t pid) {
  const std::string wrong = neitherEarlierNorNew(lane.folder.path(), lane.targets);
  if (!wrong.empty()) lane.fail("after kill " + std::to_string(lane.kills) + ": " + wrong);
  int newTargets = 0;
  for (const Target& t : lane.targets) newTargets += contentOf(lane.folder.path() / t.name) == t.next;
  ++lane.killsByNewTargets[newTargets];
  for (const std::string& name : namesIn(lane.folder.path())) {
    bool known = false;
    for (const Target& t : lane.targets) known = known || name == t.name || isFileOf(name, t.name, pid);
    if (!known)
      lane.fail("after kill " + std::to_string(lane.kills) + ": " + name + " is neither a target nor the killed run's");
  }
}

// One unkilled run: how long its write phase lasted, from its first temporary file to the
// last name it changed; negative on failure.
double measureWritePhase(Lane& lane, crash_soak::FolderWatch& watch) {
  putEarlier(lane.folder.path(), lane.targets);
  watch.drain();
  const pid_t pid = startExport(lane);
  if (pid == 0 || !awaitWritePhase(lane, watch, pid)) return -1;
  const auto start = Clock::now();
  auto last = start;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) != pid)
    if (!watch.next(milliseconds(2)).empty()) last = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    lane.fail("an unkilled run failed: " + stderrOf(lane));
    return -1;
  }
  expectAllNew(lane, "an unkilled run");
  return std::chrono::duration<double, std::milli>(last - start).count();
}

void soak(Lane& lane, unsigned seed) {
  crash_soak::FolderWatch watch(lane.folder.path());
  if (!watch.ok()) return lane.fail("cannot watch the folder");
  double phases[kCalibrationRuns];
  for (int i = 0; i < kCalibrationRuns; ++i) {
    phases[i] = measureWritePhase(lane, watch);
    if (phases[i] < 0) return;
  }
  std::sort(std::begin(phases), std::end(phases));
  lane.writePhaseMs = phases[kCalibrationRuns / 2];
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> delayMs(0, lane.writePhaseMs);
  while (lane.kills < kKillsPerLane && lane.runs < kMostRunsPerLane && lane.failures.empty()) {
    ++lane.runs;
    putEarlier(lane.folder.path(), lane.targets);
    watch.drain();
    const pid_t pid = startExport(lane);
    if (pid == 0) return lane.fail("cannot start treeexport");
    if (!awaitWritePhase(lane, watch, pid)) return;
    std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(delayMs(random)));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
      ++lane.kills;
      checkAfterKill(lane, pid);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      ++lane.finishedFirst;
      expectAllNew(lane, "a run that finished before its kill");
    } else {
      lane.fail("treeexport failed: " + stderrOf(lane));
    }
  }
  if (lane.kills < kKillsPerLane && lane.failures.empty())
    lane.fail("only " + std::to_string(lane.kills) + " kills landed in " + std::to_string(lane.runs) + " runs");
  // The next full run clears what the last killed one left.
  putEarlier(lane.folder.path(), lane.targets);
  const pid_t pid = startExport(lane);
  int status = 0;
  if (pid == 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return lane.fail("the last full run failed: " + stderrOf(lane));
  expectAllNew(lane, "the last full run");
}

// The files treeexport writes for `outName`, from one run in a folder of their own, each
// target then given an earlier content of its own of about the same size.
bool prepare(Lane& lane) {
  export_test::TempFolder reference;
  std::string out, err;
  const std::string file = (reference.path() / lane.outName).string();
  if (export_test::runExporter("--fractal 1 --out " + file, out, err) != 0) {
    ADD_FAILURE() << lane.label << ": the reference run failed: " << err;
    return false;
  }
  for (const std::string& name : namesIn(reference.path())) {
    const std::string next = contentOf(reference.path() / name).value_or("");
    lane.targets.push_back({name, contentFor("earlier " + name, next.size() + 1000), next});
  }
  return true;
}

TEST(TreeexportCrashSoak, EveryTargetStaysCompleteEarlierOrNewWhateverTheMomentOfAKill) {
  Lane glb("glb", "tree.glb");
  Lane obj("obj set", "tree.obj");
  ASSERT_TRUE(prepare(glb) && prepare(obj));
  ASSERT_EQ(glb.targets.size(), 1u);
  ASSERT_GE(obj.targets.size(), 3u);  // .obj, .mtl and at least one texture
  const unsigned seed = std::random_device{}();
  std::cout << "seed " << seed << "\n";
  std::thread glbLane(soak, std::ref(glb), seed);
  std::thread objLane(soak, std::ref(obj), seed + 1);
  glbLane.join();
  objLane.join();
  for (const Lane* lane : {&glb, &obj}) {
    for (const std::string& failure : lane->failures) ADD_FAILURE() << failure;
    std::cout << lane->label << ": write phase " << lane->writePhaseMs << " ms, " << lane->kills << " kills in "
              << lane->runs << " runs (" << lane->finishedFirst << " finished first); kills by targets new:";
    for (const auto& [newTargets, count] : lane->killsByNewTargets)
      std::cout << " " << newTargets << "/" << lane->targets.size() << ": " << count;
    std::cout << "\n";
  }
}

}  // namespace
