// What the frame benchmarks measure over a run of loop passes: time, C++ heap allocations
// (counted by this library's own operator new, which replaces the standard one in every
// program linked with it) and the process's own memory.
#pragma once

#include <chrono>
#include <cstddef>

#include "bench/support/memory_growth.h"

namespace bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// C++ heap allocations of the whole process so far.
long heapAllocations();

// The process's anonymous resident memory (heap, stacks, private mappings) in KiB, after
// handing the allocator's free pages back to the system; -1 when it cannot be read. Pages of
// mapped libraries are left out: they come and go with the page cache, which other programs
// share. Free pages the allocator keeps are left out too: they rise and fall with the sizes of
// the blocks freed last, while a leak is memory still in use.
long memoryInUseKiB();

constexpr int kSamples = 100;  // memory is read every count / kSamples passes

struct Run {
  double seconds;
  long allocations;
  long passesPerSample;
  long memory[kSamples + 1];  // memoryInUseKiB() before the first pass, then after every sample's passes

  MemoryVerdict memoryVerdict() const { return judgeMemory(memory, passesPerSample); }
  bool memoryRead() const { return memory[0] >= 0; }
};

// Runs `pass` `count` times (a multiple of kSamples).
Run measure(void (*pass)(), int count);

// Every measured pass keeps `bytes` more bytes from malloc, never freed: a leak planted to show
// that the memory check reports one. 0, the default, plants none.
void plantLeak(std::size_t bytes);

// Reads a frame benchmark's command line: nothing, or `--leak BYTES` for plantLeak. Prints
// the usage and returns false on anything else.
bool readCommandLine(int argc, char** argv);

// Prints the memory samples, the line through them and its verdict.
void printMemory(const Run& run, const char* what);

// A check of the run: prints "FAIL: " and `failure` when `holds` is false; returns `holds`.
bool check(bool holds, const char* failure);

// The memory check of a run: memory could be read and does not grow.
bool checkMemory(const Run& run);

}  // namespace bench
