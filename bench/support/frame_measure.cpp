#include "bench/support/frame_measure.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

// ---------------------------------------------------------------- counting allocator
// Every C++ heap allocation of the process goes through these; the runs read the count
// before and after.
namespace {
std::atomic<long> gAllocations{0};
}

void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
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

long residentKiB() {
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return -1;
  long pages = 0, resident = 0;
  const int got = std::fscanf(f, "%ld %ld", &pages, &resident);
  std::fclose(f);
  return got == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}

Run measure(void (*pass)(), int count) {
  Run run{};
  run.resident[0] = residentKiB();
  const long allocationsBefore = heapAllocations();
  const auto t = Clock::now();
  for (int s = 1; s <= kSamples; ++s) {
    for (int i = 0; i < count / kSamples; ++i) pass();
    run.resident[s] = residentKiB();
  }
  run.seconds = secondsSince(t);
  run.allocations = heapAllocations() - allocationsBefore;
  return run;
}

void printResident(const Run& run, const char* what) {
  std::printf("resident memory (KiB) every tenth of the %s:", what);
  for (long kib : run.resident) std::printf(" %ld", kib);
  std::printf("\n  growth over the first half %+ld KiB, over the second half %+ld KiB\n", run.firstHalfGrowthKiB(),
              run.secondHalfGrowthKiB());
}

bool check(bool holds, const char* failure) {
  if (!holds) std::printf("FAIL: %s\n", failure);
  return holds;
}

}  // namespace bench
