// Union that appends to our own box list when the new part lies at the bottom of the region.
//
// pixman keeps a region as y-x bands: boxes sorted by their band's top, each band's boxes
// sorted by x, and vertically adjacent bands with the same spans merged into one. Every
// band that ends at or above the top of the new part is untouched by the union, so only
// the bands after them are united with it (by pixman) and the result replaces them at the
// end of the list. The list is ours (platform/gdi/box_list.h); pixman's storage
// is only ever read through its public calls.

#include "platform/gdi/region.h"

namespace platform::gdi {
namespace {

bool sameSpans(const pixman_box32_t* a, const pixman_box32_t* b, int n) {
  for (int i = 0; i < n; ++i)
    if (a[i].x1 != b[i].x1 || a[i].x2 != b[i].x2) return false;
  return true;
}

int firstBandLength(const pixman_box32_t* boxes, int count) {
  int n = 1;
  while (n < count && boxes[n].y1 == boxes[0].y1) ++n;
  return n;
}

}  // namespace

bool Region::unite(Region& other) {
  if (&other == this) return true;
  pixman_region32_t* src = other.pixman();
  if (!src) return false;
  if (!pixman_region32_not_empty(src)) return true;
  int count = 0;
  const pixman_box32_t* all = boxes(&count);
  if (count == 0) return other.copyTo(*this);

  // keep = the boxes of whole bands that end at or above src's top.
  int keep = count;
  while (keep > 0 && all[keep - 1].y2 > src->extents.y1) --keep;
  if (keep == 0) {
    pixman_region32_t* self = pixman();
    Region result;
    if (!self || !pixman_region32_union(&result.rgn_, self, src)) return false;
    *this = std::move(result);
    return true;
  }

  Region tail, merged;
  if (!tail.assign(all + keep, count - keep) || !pixman_region32_union(&merged.rgn_, &tail.rgn_, src)) return false;
  int addCount = 0;
  const pixman_box32_t* add = pixman_region32_rectangles(&merged.rgn_, &addCount);

  // The last kept band and the first new band become one when they touch and span alike.
  int lastBandStart = keep - 1;
  while (lastBandStart > 0 && all[lastBandStart - 1].y1 == all[keep - 1].y1) --lastBandStart;
  const int lastBandLength = keep - lastBandStart;
  int skip = 0;
  if (all[keep - 1].y2 == add[0].y1 && firstBandLength(add, addCount) == lastBandLength &&
      sameSpans(all + lastBandStart, add, lastBandLength))
    skip = lastBandLength;

  // Room first, so that running out of memory leaves the region as it was.
  const std::size_t total = static_cast<std::size_t>(keep) + static_cast<std::size_t>(addCount - skip);
  if (building()) {
    if (!boxes_.reserve(total)) return false;
    boxes_.truncate(static_cast<std::size_t>(keep));
  } else {
    BoxList list;
    if (!list.reserve(total)) return false;
    list.append(all, static_cast<std::size_t>(keep));
    boxes_ = std::move(list);
    pixman_region32_fini(&rgn_);
    pixman_region32_init(&rgn_);
  }
  // `all` may have moved; from here on only boxes_ is used.
  if (skip)
    for (int i = lastBandStart; i < keep; ++i) boxes_[static_cast<std::size_t>(i)].y2 = add[0].y2;
  boxes_.append(add + skip, static_cast<std::size_t>(addCount - skip));
  return true;
}

}  // namespace platform::gdi
