// The main of every test program: GoogleTest's run, and a check that the process does not end
// before the run does.
//
// Code under test that ends the process (a fatal path's exit(0) after its message box, a
// quick_exit) would otherwise end the whole run early with whatever exit code it chose, often
// 0, and every test after it would silently not run. Ending by exit or quick_exit runs the
// handlers registered here; while the run is still going they name the test that was running
// and end the process with 1 instead. A death test's child, whose statement is meant to end
// it, and any child forked by a test are left alone: only the process running the tests is
// judged. (_exit and std::_Exit run no handlers and cannot be caught this way.)
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifdef _WIN32
#include <process.h>
#define currentProcessId _getpid
#else
#include <unistd.h>
#define currentProcessId getpid
#endif

namespace {

std::atomic<bool> runInProgress{false};
auto runnerProcess = currentProcessId();

// A death test's statement runs in a child (forked, or the program started again for just that
// test) that is meant to end the process: its exit is what the parent's check looks at.
bool inDeathTestChild() {
  return testing::internal::InDeathTestChild() || !GTEST_FLAG_GET(internal_run_death_test).empty();
}

std::string runningTestName() {
  const testing::UnitTest& unitTest = *testing::UnitTest::GetInstance();
  if (const testing::TestInfo* test = unitTest.current_test_info()) {
    return std::string(test->test_suite_name()) + "." + test->name();
  }
  if (const testing::TestSuite* suite = unitTest.current_test_suite()) {
    return std::string("the set-up or tear-down of ") + suite->name();
  }
  return "no test (a global set-up or tear-down)";
}

void failIfRunUnfinished() {
  if (!runInProgress || currentProcessId() != runnerProcess || inDeathTestChild()) return;
  std::fflush(stdout);
  std::fprintf(stderr,
               "\nFAILED: the test program ended before the end of its run, in %s; "
               "the tests after it did not run.\n",
               runningTestName().c_str());
  std::fflush(stderr);
  std::_Exit(1);
}

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::atexit(failIfRunUnfinished);
#ifndef _WIN32  // MinGW-w64's C runtime has no quick_exit
  std::at_quick_exit(failIfRunUnfinished);
#endif
  runnerProcess = currentProcessId();
  runInProgress = true;
  const int result = RUN_ALL_TESTS();
  runInProgress = false;
  return result;
}
