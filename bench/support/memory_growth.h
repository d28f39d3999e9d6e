// Whether memory sampled over a run of loop passes grows, told apart from its swing.
//
// A leak of one allocation per pass adds at least glibc's smallest chunk, 32 bytes, every pass:
// 31.25 KiB per 1000 passes, for as long as the loop runs. Memory that merely swings has no such
// steady rise: a block of the rasterizer alive at one sample and gone at the next lifts a single
// sample, and a cache filled once lifts every later sample by the same step, once. The rule
// therefore takes the slope between every two samples at most 500 passes apart and calls the run
// growing when the median of those slopes exceeds half that smallest leak. A leak raises every
// slope. A step raises only the slopes of the pairs that span it, 15 of the 490 pairs of a run of
// 101 samples 100 passes apart, and a lifted sample raises the pairs that end on it as much as it
// lowers the pairs that start there; so neither moves the median far. Growth that stops before
// half the run is over, a cache filling, raises fewer than half the slopes and does not move the
// median either. Pairs close together keep every step a small minority; pairs at several
// distances make the median finer than a single distance could, whose slopes all come in whole
// pages.
#pragma once

#include <span>

namespace bench {

// Half of a 32-byte allocation kept every pass, in KiB per 1000 passes.
constexpr double kGrowthBoundKiBPerThousand = 32.0 * 1000 / 1024 / 2;

// How many passes apart the two samples of a pair may lie at most.
constexpr long kPairPasses = 500;

struct MemoryVerdict {
  double slopeKiBPerThousand;   // the median slope of the pairs
  double spreadKiBPerThousand;  // how far the pairs' slopes typically lie from it
  bool grows;                   // the median slope above kGrowthBoundKiBPerThousand
};

// Judges samples in KiB taken every `passesPerSample` passes (at least two samples). Pairs lie
// at most the whole number of samples nearest to kPairPasses apart, at least one sample and at
// most half the run, so that even a short run has several pairs at each distance.
MemoryVerdict judgeMemory(std::span<const long> samplesKiB, long passesPerSample);

}  // namespace bench
