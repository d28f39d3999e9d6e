// The frame benchmarks' rule for memory growth, on made-up sample series and on one real run:
// the swings the real runs show (a block alive at one sample only, caches filled once, pages
// moving up and down) must read as flat, and a leak of one small allocation per pass must read
// as growth under the same swings.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "bench/support/memory_growth.h"

namespace {

constexpr long kPassesPerSample = 100;
constexpr int kSamples = 101;  // 10,000 passes, as the benchmarks run

struct Step {
  int at;  // the first sample that has it
  long kib;
};

// Memory in KiB at a level of 40 MiB: a steady leak of `leakBytesPerPass`, plus, at random,
// the swings seen in real runs: pages moving by 4 to 16 KiB, a 1 MiB block alive at about one
// sample in twenty, and steps that stay once made.
std::vector<long> series(unsigned seed, double leakBytesPerPass, const std::vector<Step>& steps = {}) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> pages(-4, 4);
  std::uniform_int_distribution<int> oneIn20(0, 19);
  std::vector<long> kib;
  for (int s = 0; s < kSamples; ++s) {
    long value = 40 * 1024 + static_cast<long>(leakBytesPerPass * kPassesPerSample * s / 1024);
    value += 4L * pages(random);
    if (oneIn20(random) == 0) value += 1024;
    for (const Step& step : steps)
      if (s >= step.at) value += step.kib;
    kib.push_back(value);
  }
  return kib;
}

std::vector<long> withLeak(std::vector<long> kib, double bytesPerPass) {
  for (std::size_t s = 0; s < kib.size(); ++s)
    kib[s] += static_cast<long>(bytesPerPass * kPassesPerSample * static_cast<double>(s) / 1024);
  return kib;
}

std::vector<long> withSteps(std::vector<long> kib, const std::vector<Step>& steps) {
  for (std::size_t s = 0; s < kib.size(); ++s)
    for (const Step& step : steps)
      if (static_cast<int>(s) >= step.at) kib[s] += step.kib;
  return kib;
}

// The button frame's memory in use in a run on the quiet machine, with no leak: steps of about
// 190 KiB some 1,700 and 6,200 passes in and of 250 KiB at the end, a 1 MiB block at one sample,
// and a band of about 32 KiB that the samples move through.
const std::vector<long> kRealRunWithSteps{
    24756, 24752, 24752, 24752, 24784, 24788, 24784, 24788, 24696, 24696,
    24696, 24700, 24696, 24704, 24696, 24696, 24696, 24888, 24896, 24888,
    24896, 24888, 24892, 24896, 24892, 24892, 24920, 24920, 24920, 24924,
    24920, 24928, 24920, 24920, 24920, 24888, 24896, 24888, 24896, 24888,
    24892, 24896, 24892, 24892, 24920, 24920, 24920, 24924, 24920, 24928,
    24920, 24920, 24924, 24888, 24896, 24888, 24896, 24888, 24892, 24896,
    24892, 24892, 25076, 25076, 25076, 25076, 25076, 25076, 25076, 25076,
    25076, 25128, 25116, 25112, 25120, 25112, 25112, 25116, 25112, 25112,
    25076, 25076, 25076, 25084, 25076, 25084, 25080, 25080, 25076, 25076,
    26104, 25076, 25076, 25076, 25076, 25076, 25076, 25076, 24888, 25336,
    25336};

// Four more caches filled in the real run, one in each quarter: it then has seven steps.
const std::vector<Step> kFourCaches{{12, 190}, {37, 512}, {70, 190}, {87, 256}};

TEST(MemoryGrowth, SwingsWithoutALeakReadAsFlat) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  const Case cases[] = {
      {"pages and passing blocks only", {}},
      {"a 512 KiB cache filled early", {{8, 512}}},
      {"a 512 KiB cache filled halfway", {{50, 512}}},
      {"two 190 KiB caches, one in each half", {{17, 190}, {62, 190}}},
      {"a 256 KiB drop after the first tenth", {{10, -256}}},
  };
  for (const Case& c : cases)
    for (unsigned seed = 1; seed <= 20; ++seed) {
      const bench::MemoryVerdict verdict = bench::judgeMemory(series(seed, 0, c.steps), kPassesPerSample);
      EXPECT_FALSE(verdict.grows) << c.what << ", seed " << seed << ": median slope " << verdict.slopeKiBPerThousand;
    }
  for (const std::vector<Step>& more : {std::vector<Step>{}, kFourCaches}) {
    const bench::MemoryVerdict real = bench::judgeMemory(withSteps(kRealRunWithSteps, more), kPassesPerSample);
    EXPECT_FALSE(real.grows) << "the real run with " << more.size() << " more steps: median slope " << real.slopeKiBPerThousand;
  }
}

TEST(MemoryGrowth, ALeakOfOneSmallAllocationPerPassReadsAsGrowth) {
  // 64 bytes take an 80-byte chunk of glibc's heap, 32 bytes (its smallest chunk) a 32-byte one.
  for (double chunk : {80.0, 32.0}) {
    const double slope = chunk * 1000 / 1024;
    for (const std::vector<Step>& steps : {std::vector<Step>{}, std::vector<Step>{{25, 512}}, std::vector<Step>{{17, 190}, {62, 190}}})
      for (unsigned seed = 1; seed <= 20; ++seed) {
        const bench::MemoryVerdict verdict = bench::judgeMemory(series(seed, chunk, steps), kPassesPerSample);
        EXPECT_TRUE(verdict.grows) << chunk << " bytes per pass, " << steps.size() << " steps, seed " << seed;
        // With a step or none, the median slope is the leak's own.
        if (steps.size() <= 1) {
          EXPECT_NEAR(verdict.slopeKiBPerThousand, slope, 8) << chunk << " bytes per pass, seed " << seed;
        }
      }
    const bench::MemoryVerdict real = bench::judgeMemory(withLeak(kRealRunWithSteps, chunk), kPassesPerSample);
    EXPECT_TRUE(real.grows) << "the real run with " << chunk << " bytes kept per pass";
    EXPECT_NEAR(real.slopeKiBPerThousand, slope, 8) << "the real run with " << chunk << " bytes kept per pass";
    EXPECT_TRUE(bench::judgeMemory(withLeak(withSteps(kRealRunWithSteps, kFourCaches), chunk), kPassesPerSample).grows)
        << "the real run with four more steps and " << chunk << " bytes kept per pass";
  }
}

TEST(MemoryGrowth, SlopeIsPerThousandPassesWhateverTheSpacing) {
  // 2 KiB more every sample: 20 KiB per 1000 passes at 100 passes per sample, 4 at 500.
  std::vector<long> kib;
  for (long s = 0; s < 31; ++s) kib.push_back(1000 + 2 * s);
  const bench::MemoryVerdict dense = bench::judgeMemory(kib, 100);
  EXPECT_DOUBLE_EQ(dense.slopeKiBPerThousand, 20.0);
  EXPECT_DOUBLE_EQ(dense.spreadKiBPerThousand, 0.0);
  EXPECT_TRUE(dense.grows);
  const bench::MemoryVerdict sparse = bench::judgeMemory(kib, 500);
  EXPECT_DOUBLE_EQ(sparse.slopeKiBPerThousand, 4.0);
  EXPECT_FALSE(sparse.grows);
  // Samples 30 passes apart: pairs up to 17 samples, 510 passes, apart.
  const bench::MemoryVerdict odd = bench::judgeMemory(kib, 30);
  EXPECT_NEAR(odd.slopeKiBPerThousand, 2000.0 / 30, 1e-9);
}

TEST(MemoryGrowth, GrowthThroughLessThanHalfTheRunIsACacheFillingNotALeak) {
  // 80 bytes a pass for the first 4,000 passes, then nothing more: a cache filling.
  // The same rise starting 3,000 passes in and lasting to the end: a leak that starts late.
  std::vector<long> risesThenStops, startsLate;
  for (long s = 0; s <= 100; ++s) {
    risesThenStops.push_back(40000 + 8 * std::min(s, 40L));
    startsLate.push_back(40000 + 8 * std::max(s - 30, 0L));
  }
  EXPECT_FALSE(bench::judgeMemory(risesThenStops, kPassesPerSample).grows);
  EXPECT_TRUE(bench::judgeMemory(startsLate, kPassesPerSample).grows);
}

TEST(MemoryGrowth, TooFewSamplesOrNoSpacingIsNoVerdictOfGrowth) {
  const std::vector<long> one{5000};
  const std::vector<long> rising{1000, 9000, 17000};
  EXPECT_FALSE(bench::judgeMemory(one, 100).grows);
  EXPECT_FALSE(bench::judgeMemory(rising, 0).grows);
  EXPECT_FALSE(bench::judgeMemory(rising, -100).grows);
  EXPECT_TRUE(bench::judgeMemory(rising, 100).grows);
}

}  // namespace
