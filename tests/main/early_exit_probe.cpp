// A test program for early_exit_fails.sh: tests that end the process in the ways code under test
// can, and death tests whose children end it by design. The script picks them with
// --gtest_filter and checks how the run ends.
#include <gtest/gtest.h>

#include <cstdlib>

TEST(EndsProcess, WithExitZero) { std::exit(0); }

TEST(EndsProcess, WithQuickExitZero) { std::quick_exit(0); }

TEST(EndsProcess, WithExitTwo) { std::exit(2); }

TEST(ChildEndsProcess, InForkedDeathTest) {
  GTEST_FLAG_SET(death_test_style, "fast");
  EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(std::quick_exit(3), testing::ExitedWithCode(3), "");
}

TEST(ChildEndsProcess, InDeathTestStartedAgain) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(std::exit(0), testing::ExitedWithCode(0), "");
  EXPECT_EXIT(std::quick_exit(3), testing::ExitedWithCode(3), "");
}
