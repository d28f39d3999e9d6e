/*
 * Asks GetRegionData first for the size, then for the data, and copies the rectangles out of the
 * byte buffer; a failed call gives an empty list.
 */
#include "tests/support/region_rects.h"

#include <cstdint>
#include <cstring>

namespace fixtures {

std::vector<RECT> regionRects(HRGN region) {
  const int size = GetRegionData(region, 0, nullptr);
  if (size < static_cast<int>(sizeof(RGNDATAHEADER))) return {};
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A DWORD on Windows, an int in our layer.
  const auto written = GetRegionData(region, static_cast<DWORD>(size), reinterpret_cast<RGNDATA*>(bytes.data()));
  if (static_cast<int>(written) != size) return {};
  RGNDATAHEADER h;
  std::memcpy(&h, bytes.data(), sizeof h);
  std::vector<RECT> rects(h.nCount);
  // With nCount 0 the vector's data() may be null, which memcpy must not be given.
  if (h.nCount) std::memcpy(rects.data(), bytes.data() + sizeof h, h.nCount * sizeof(RECT));
  return rects;
}

}  // namespace fixtures
