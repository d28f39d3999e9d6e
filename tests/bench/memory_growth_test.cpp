// The frame benchmarks' rule for memory growth, on made-up sample series: the swings the real
// runs show (a block alive at one sample only, a cache filled once, pages moving up and down)
// must read as flat, and a leak of one small allocation per pass must read as growth under
// the same swings.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/support/memory_growth.h"

namespace {

constexpr long kPassesPerSample = 100;
constexpr int kSamples = 101;  // 10,000 passes, as the benchmarks run

// Memory in KiB at a level of 40 MiB: a steady leak of `leakBytesPerPass`, plus, at random,
// the swings seen in real runs: pages moving by 4 to 16 KiB, a 1 MiB block alive at about one
// sample in twenty, and a step up of `stepKiB` at sample `stepAt` that then stays.
std::vector<long> series(unsigned seed, double leakBytesPerPass, long stepKiB = 0, int stepAt = 0) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pages(-4, 4);
  std::uniform_int_distribution<int> oneIn20(0, 19);
  std::vector<long> kib;
  for (int s = 0; s < kSamples; ++s) {
    long value = 40 * 1024 + static_cast<long>(leakBytesPerPass * kPassesPerSample * s / 1024);
    value += 4L * pages(random);
    if (oneIn20(random) == 0) value += 1024;
    if (stepKiB && s >= stepAt) value += stepKiB;
    kib.push_back(value);
  }
  return kib;
}

TEST(MemoryGrowth, SwingsWithoutALeakReadAsFlat) {
  struct Case {
    const char* what;
    long stepKiB;
    int stepAt;
  };
  const Case cases[] = {
      {"pages and passing blocks only", 0, 0},
      {"a 512 KiB cache filled early", 512, 8},
      {"a 512 KiB cache filled in the middle of the first half", 512, 25},
      {"a 512 KiB cache filled halfway", 512, 50},
      {"a 512 KiB cache filled in the middle of the second half", 512, 75},
      {"a 256 KiB drop after the first tenth", -256, 10},
  };
  for (const Case& c : cases)
    for (unsigned seed = 1; seed <= 20; ++seed) {
      const bench::MemoryVerdict verdict = bench::judgeMemory(series(seed, 0, c.stepKiB, c.stepAt), kPassesPerSample);
      EXPECT_FALSE(verdict.grows) << c.what << ", seed " << seed << ": slopes " << verdict.firstHalfKiBPerThousand
                                  << ", " << verdict.secondHalfKiBPerThousand;
    }
}

TEST(MemoryGrowth, ALeakOfOneSmallAllocationPerPassReadsAsGrowth) {
  // 64 bytes take an 80-byte chunk of glibc's heap, 32 bytes (its smallest chunk) a 32-byte one.
  for (double chunk : {80.0, 32.0})
    for (int stepAt : {8, 25, 75})
      for (unsigned seed = 1; seed <= 20; ++seed) {
        const bench::MemoryVerdict verdict = bench::judgeMemory(series(seed, chunk, 512, stepAt), kPassesPerSample);
        EXPECT_TRUE(verdict.grows) << chunk << " bytes per pass, step at " << stepAt << ", seed " << seed;
        // The half without the step shows the leak's own slope.
        const double stepless = stepAt < 50 ? verdict.secondHalfKiBPerThousand : verdict.firstHalfKiBPerThousand;
        EXPECT_NEAR(stepless, chunk * 1000 / 1024, 8) << chunk << " bytes per pass, seed " << seed;
      }
}

TEST(MemoryGrowth, SlopeIsPerThousandPassesWhateverTheSpacing) {
  // 2 KiB more every sample: 20 KiB per 1000 passes at 100 passes per sample, 4 at 500.
  std::vector<long> kib;
  for (long s = 0; s < 31; ++s) kib.push_back(1000 + 2 * s);
  const bench::MemoryVerdict dense = bench::judgeMemory(kib, 100);
  EXPECT_DOUBLE_EQ(dense.firstHalfKiBPerThousand, 20.0);
  EXPECT_DOUBLE_EQ(dense.secondHalfKiBPerThousand, 20.0);
  EXPECT_DOUBLE_EQ(dense.swingKiB, 0.0);
  EXPECT_TRUE(dense.grows);
  const bench::MemoryVerdict sparse = bench::judgeMemory(kib, 500);
  EXPECT_DOUBLE_EQ(sparse.firstHalfKiBPerThousand, 4.0);
  EXPECT_FALSE(sparse.grows);
}

TEST(MemoryGrowth, GrowthInOneHalfOnlyIsNoLeak) {
  // 80 bytes a pass for the first half, then nothing more; and the other way round.
  std::vector<long> risesThenStops, startsLate;
  for (long s = 0; s <= 100; ++s) {
    risesThenStops.push_back(40000 + 8 * std::min(s, 50L));
    startsLate.push_back(40000 + 8 * std::max(s - 50, 0L));
  }
  EXPECT_FALSE(bench::judgeMemory(risesThenStops, kPassesPerSample).grows);
  EXPECT_FALSE(bench::judgeMemory(startsLate, kPassesPerSample).grows);
}

TEST(MemoryGrowth, TooFewSamplesOrNoSpacingIsNoVerdictOfGrowth) {
  const std::vector<long> one{5000, 13000};
  const std::vector<long> rising{1000, 9000, 17000};
  EXPECT_FALSE(bench::judgeMemory(one, 100).grows);
  EXPECT_FALSE(bench::judgeMemory(rising, 0).grows);
  EXPECT_TRUE(bench::judgeMemory(rising, 100).grows);
}

}  // namespace
