// Whether memory sampled over a run of loop passes grows, told apart from its swing.
//
// A leak of one allocation per pass adds at least glibc's smallest chunk, 32 bytes, every pass:
// 31.25 KiB per 1000 passes, for as long as the loop runs. Memory that merely swings (a block
// of the rasterizer alive at one sample and gone at the next, a cache filled once) has no such
// steady slope. The rule therefore fits a line through the samples, robustly, and calls the run
// growing when its slope exceeds half that smallest leak.
#pragma once

#include <span>

namespace bench {

// Half of a 32-byte allocation kept every pass, in KiB per 1000 passes.
constexpr double kGrowthBoundKiBPerThousand = 32.0 * 1000 / 1024 / 2;

struct MemoryVerdict {
  double slopeKiBPerThousand;  // the line's slope
  double swingKiB;             // how far the samples typically lie from the line
  bool grows;                  // slope above kGrowthBoundKiBPerThousand
};

// Judges samples in KiB taken every `passesPerSample` passes (at least two samples). The
// slope is the Theil-Sen estimate, the median of the slopes between every two samples: a
// sample lifted by a block alive just then moves only the pairs it is in, a minority, while a
// leak lifts every later sample and so every pair. The swing is the median distance of the
// samples from that line.
MemoryVerdict judgeMemory(std::span<const long> samplesKiB, long passesPerSample);

}  // namespace bench
