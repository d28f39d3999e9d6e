/*
 * Turns the samples into slopes between nearby pairs, whose median decides growth and whose median
 * distance from it gives the spread.
 */
#include "bench/support/memory_growth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "bench/support/median.h"

namespace bench {

MemoryVerdict judgeMemory(std::span<const long> samplesKiB, long passesPerSample) {
  const std::size_t n = samplesKiB.size();
  // With no pair, median() would index into an empty vector.
  if (n < 2 || passesPerSample <= 0) return {0, 0, false};
  // Rounds to nearest: 100 passes per sample give 550 / 100 = 5; 2000 give 1500 / 2000 = 0, which
  // the clamp raises to 1.
  const long nearest = (kPairPasses + passesPerSample / 2) / passesPerSample;
  // Two samples make (n - 1) / 2 zero; the inner max keeps clamp's upper bound from falling below
  // its lower.
  const std::size_t farthest =
      std::clamp<std::size_t>(static_cast<std::size_t>(nearest), 1, std::max<std::size_t>(1, (n - 1) / 2));
  const double perThousand = 1000.0 / static_cast<double>(passesPerSample);

  std::vector<double> slopes;
  for (std::size_t apart = 1; apart <= farthest; ++apart)
    for (std::size_t i = 0; i + apart < n; ++i)
      slopes.push_back(static_cast<double>(samplesKiB[i + apart] - samplesKiB[i]) / static_cast<double>(apart) *
                       perThousand);
  std::vector<double> sorted = slopes;
  const double typical = median(sorted);
  for (double& slope : slopes) slope = std::abs(slope - typical);
  return {typical, median(slopes), typical > kGrowthBoundKiBPerThousand};
}

}  // namespace bench
