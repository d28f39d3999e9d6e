// What the frame benchmarks measure over a run of loop passes: time, C++ heap allocations
// (counted by this library's own operator new, which replaces the standard one in every
// program linked with it) and resident memory.
#pragma once

#include <chrono>

namespace bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// C++ heap allocations of the whole process so far.
long heapAllocations();

// Resident set size in KiB, from /proc/self/statm; -1 when it cannot be read.
long residentKiB();

constexpr int kSamples = 10;  // resident memory is read every count / kSamples passes
// Growth allowed over the second half of a run, once the driver's caches have settled.
constexpr long kAllowedGrowthKiB = 256;

struct Run {
  double seconds;
  long allocations;
  long resident[kSamples + 1];  // before the first pass, then after each tenth

  long firstHalfGrowthKiB() const { return resident[kSamples / 2] - resident[0]; }
  long secondHalfGrowthKiB() const { return resident[kSamples] - resident[kSamples / 2]; }
  // Resident memory could be read and stayed flat over the second half.
  bool memoryFlat() const { return resident[0] >= 0 && secondHalfGrowthKiB() <= kAllowedGrowthKiB; }
};

// Runs `pass` `count` times.
Run measure(void (*pass)(), int count);

// Prints the resident samples and the growth over each half of the run.
void printResident(const Run& run, const char* what);

// A check of the run: prints "FAIL: " and `failure` when `holds` is false; returns `holds`.
bool check(bool holds, const char* failure);

}  // namespace bench
