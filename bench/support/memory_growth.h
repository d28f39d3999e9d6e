// Whether memory sampled over a run of loop passes grows, told apart from its swing.
//
// A leak of one allocation per pass adds at least glibc's smallest chunk, 32 bytes, every pass:
// 31.25 KiB per 1000 passes, for as long as the loop runs. Memory that merely swings has no such
// steady slope: a block of the rasterizer alive at one sample and gone at the next lifts a
// single sample, and a cache filled once lifts every later sample by the same step, once. The
// rule therefore fits a line, robustly, through each half of the run, and calls the run growing
// only when both slopes exceed half that smallest leak: a leak rises in both halves, a single
// step lies in one of them.
#pragma once

#include <span>

namespace bench {

// Half of a 32-byte allocation kept every pass, in KiB per 1000 passes.
constexpr double kGrowthBoundKiBPerThousand = 32.0 * 1000 / 1024 / 2;

struct MemoryVerdict {
  double firstHalfKiBPerThousand;   // the slope of the line through the first half's samples
  double secondHalfKiBPerThousand;  // and through the second half's (the middle sample is in both)
  double swingKiB;                  // how far the samples typically lie from their half's line
  bool grows;                       // both slopes above kGrowthBoundKiBPerThousand
};

// Judges samples in KiB taken every `passesPerSample` passes (at least three samples, so that
// each half has two). Each half's slope is the Theil-Sen estimate, the median of the slopes
// between every two of its samples: a sample lifted by a block alive just then moves only the
// pairs it is in, a minority, while a leak lifts every later sample and so every pair. The
// swing is the median distance of the samples from their half's line, the larger of the two.
MemoryVerdict judgeMemory(std::span<const long> samplesKiB, long passesPerSample);

}  // namespace bench
