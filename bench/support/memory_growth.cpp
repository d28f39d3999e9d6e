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

struct Line {
  double slopePerSample;
  double swing;  // median distance of the samples from the line
};

// The Theil-Sen line through samples taken at equal steps (at least two samples).
Line fitLine(std::span<const long> y) {
  const std::size_t n = y.size();
  std::vector<double> values;
  values.reserve(n * (n - 1) / 2);
  for (std::size_t i = 0; i < n; ++i)
    for (std::size_t j = i + 1; j < n; ++j)
      values.push_back(static_cast<double>(y[j] - y[i]) / static_cast<double>(j - i));
  const double slope = median(values);

  values.clear();
  for (std::size_t i = 0; i < n; ++i) values.push_back(static_cast<double>(y[i]) - slope * static_cast<double>(i));
  const double offset = median(values);
  for (std::size_t i = 0; i < n; ++i)
    values[i] = std::abs(static_cast<double>(y[i]) - offset - slope * static_cast<double>(i));
  return {slope, median(values)};
}

}  // namespace

MemoryVerdict judgeMemory(std::span<const long> samplesKiB, long passesPerSample) {
  const std::size_t n = samplesKiB.size();
  if (n < 3 || passesPerSample <= 0) return {0, 0, 0, false};
  const std::size_t middle = (n - 1) / 2;
  const Line first = fitLine(samplesKiB.first(middle + 1));
  const Line second = fitLine(samplesKiB.subspan(middle));
  const double perThousand = 1000.0 / static_cast<double>(passesPerSample);
  MemoryVerdict verdict{first.slopePerSample * perThousand, second.slopePerSample * perThousand,
                        std::max(first.swing, second.swing), false};
  verdict.grows = verdict.firstHalfKiBPerThousand > kGrowthBoundKiBPerThousand &&
                  verdict.secondHalfKiBPerThousand > kGrowthBoundKiBPerThousand;
  return verdict;
}

}  // namespace bench
