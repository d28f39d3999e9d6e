/*
 * Measures a repeated pass by time, by calls to the replaced operator new and by resident memory
 * sampled at even intervals. readCommandLine may first set a leak size, which measure then applies
 * after every pass to prove that growth is noticed. The resulting Run goes to printMemory for the
 * figures and to checkMemory for the verdict. The allocation count and the leak chain are shared
 * by the whole process.
 */
#include "bench/support/frame_measure.h"

#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

// ---------------------------------------------------------------- counting allocator
// Every C++ heap allocation of the process goes through these; the runs read the count
// before and after.
namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, which would look like exhaustion, so an empty request asks for one
  // byte.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Forwards to the single form, so an array is counted once.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace bench {

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

long heapAllocations() { return gAllocations.load(); }

long memoryInUseKiB() {
  // Hands free heap pages back to the system first, so that memory already freed is not mistaken
  // for growth.
  malloc_trim(0);
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return -1;
  long kib = -1;
  char line[256];
  // Stops at the first matching line; if there is none, the result stays -1, the same as for a
  // file that cannot be opened.
  while (kib < 0 && std::fgets(line, sizeof line, f))
    if (std::sscanf(line, "RssAnon: %ld kB", &kib) != 1) kib = -1;
  std::fclose(f);
  return kib;
}

namespace {

std::size_t gLeakBytes = 0;
void* gLeakChain = nullptr;  // the planted blocks, each holding the address of the one before

void keepPlantedLeak() {
  // Taken straight from malloc, so a planted leak shows in the memory samples but not in the
  // allocation count.
  void* block = std::malloc(gLeakBytes);
  if (!block) return;
  // Needs a block of at least one pointer's size, which readCommandLine enforces; the link keeps
  // every earlier block reachable.
  std::memcpy(block, &gLeakChain, sizeof gLeakChain);
  gLeakChain = block;
}

}  // namespace

void plantLeak(std::size_t bytes) { gLeakBytes = bytes; }

bool readCommandLine(int argc, char** argv) {
  if (argc == 1) return true;
  constexpr long kMaxLeak = 4096;  // 40 MB over 10,000 passes
  if (argc == 3 && std::strcmp(argv[1], "--leak") == 0) {
    char* end = nullptr;
    const long bytes = std::strtol(argv[2], &end, 10);
    // The whole argument must be a number: "64" passes, while "64k" stops at the k and is refused.
    if (end != argv[2] && *end == '\0' && bytes >= static_cast<long>(sizeof(void*)) && bytes <= kMaxLeak) {
      plantLeak(static_cast<std::size_t>(bytes));
      std::printf("planted leak: %ld bytes kept every measured pass\n", bytes);
      return true;
    }
  }
  std::fprintf(stderr, "usage: %s [--leak BYTES]\n  --leak BYTES  keep BYTES bytes (%zu to %ld) from malloc every measured pass\n",
               argv[0], sizeof(void*), kMaxLeak);
  return false;
}

Run measure(void (*pass)(), int count) {
  Run run{};
  // Whole division: passes beyond the last full sample are not run, so count should be a multiple
  // of kSamples.
  run.passesPerSample = count / kSamples;
  // Sample 0 is the baseline before the first pass, so the array holds kSamples + 1 readings.
  run.memory[0] = memoryInUseKiB();
  const long allocationsBefore = heapAllocations();
  const auto t = Clock::now();
  for (int s = 1; s <= kSamples; ++s) {
    for (long i = 0; i < run.passesPerSample; ++i) {
      pass();
      if (gLeakBytes) keepPlantedLeak();
    }
    run.memory[s] = memoryInUseKiB();
  }
  run.seconds = secondsSince(t);
  run.allocations = heapAllocations() - allocationsBefore;
  return run;
}

void printMemory(const Run& run, const char* what) {
  std::printf("memory in use (anonymous resident KiB) every %ld %s:", run.passesPerSample, what);
  // Breaks the line before samples 0, 20, 40 and so on.
  for (int s = 0; s <= kSamples; ++s) std::printf("%s%ld", s % 20 ? " " : "\n  ", run.memory[s]);
  const MemoryVerdict verdict = run.memoryVerdict();
  std::printf("\n  slope between samples up to %ld passes apart: median %+.1f KiB per 1000 passes (bound %.1f),\n"
              "  spread about it %.0f: %s\n",
              kPairPasses, verdict.slopeKiBPerThousand, kGrowthBoundKiBPerThousand, verdict.spreadKiBPerThousand,
              verdict.grows ? "grows" : "flat");
}

bool check(bool holds, const char* failure) {
  if (!holds) std::printf("FAIL: %s\n", failure);
  return holds;
}

bool checkMemory(const Run& run) {
  // The verdict is worked out only from readings that succeeded, so at most one of the two
  // failures is printed.
  return check(run.memoryRead(), "memory in use cannot be read") &&
         check(!run.memoryVerdict().grows, "resident memory grows");
}

}  // namespace bench
