// The median the benchmarks report and judge by.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace bench {

// The median of `values` (reordered in place); the lower middle one for an even count.
inline double median(std::vector<double>& values) {
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>((values.size() - 1) / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

}  // namespace bench
