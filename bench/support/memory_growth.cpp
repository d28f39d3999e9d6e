#include "bench/support/memory_growth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace bench {
namespace {

// The median of `values` (reordered in place); the lower middle one for an even count.
double median(std::vector<double>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace

MemoryVerdict judgeMemory(std::span<const long> samplesKiB, long passesPerSample) {
  const std::size_t n = samplesKiB.size();
  if (n < 2 || passesPerSample <= 0) return {0, 0, false};

  // Slopes in KiB per sample interval between every two samples.
  std::vector<double> values;
  values.reserve(n * (n - 1) / 2);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      values.push_back(static_cast<double>(samplesKiB[j] - samplesKiB[i]) / static_cast<double>(j - i));
  const double slope = median(values);

  // The line through the samples with that slope, and their distances from it.
  values.clear();
  for (std::size_t i = 0; i < n; ++i) values.push_back(static_cast<double>(samplesKiB[i]) - slope * static_cast<double>(i));
  const double offset = median(values);
  for (std::size_t i = 0; i < n; ++i)
    values[i] = std::abs(static_cast<double>(samplesKiB[i]) - offset - slope * static_cast<double>(i));
  const double swing = median(values);

  const double perThousand = slope * 1000.0 / static_cast<double>(passesPerSample);
  return {perThousand, swing, perThousand > kGrowthBoundKiBPerThousand};
}

}  // namespace bench
