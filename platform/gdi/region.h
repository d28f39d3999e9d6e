// A region in device pixels, on pixman's 32-bit region code, and the one owner of a pixman
// region anywhere in the layer.
//
// pixman holds the region, except while it is being built from the top down: a union with
// a part that lies at or below the region's last band (as when a picture is scanned row by
// row) appends to our own list of boxes in pixman's y-x band order instead, and pixman is
// handed the whole list at once (pixman_region32_init_rects) when the region is next read.
// pixman's own union copies the whole region every time, so building a region of n boxes
// in pieces would cost O(n^2); this way it costs O(n) plus one O(n log n) hand-over.
//
// Moves hand over pixman's storage and never fail. What needs memory (reading a region
// still in our list, copying, uniting) reports failure and leaves the region as it was.
#pragma once

#include <pixman.h>

#include "platform/gdi/box_list.h"

namespace platform::gdi {

class Region {
 public:
  Region() noexcept { pixman_region32_init(&rgn_); }
  // The box; empty when it has no area.
  explicit Region(const pixman_box32_t& box) noexcept;
  Region(Region&& other) noexcept;
  Region& operator=(Region&& other) noexcept;
  Region(const Region&) = delete;
  Region& operator=(const Region&) = delete;
  ~Region() { pixman_region32_fini(&rgn_); }

  // The region in pixman's form, brought up to date first; null when that needs memory
  // that cannot be had.
  pixman_region32_t* pixman();

  // The region becomes the union of `boxes` (any order; boxes without area add nothing).
  bool assign(const pixman_box32_t* boxes, int count);
  // out := this.
  bool copyTo(Region& out);
  // this := this ∪ other, exactly the boxes pixman's own union gives. When `other` lies at
  // or below this region's last band only the last bands are touched (see above).
  bool unite(Region& other);

  // NULLREGION, SIMPLEREGION or COMPLEXREGION.
  int kind();

 private:
  bool building() const { return !boxes_.empty(); }
  // The current boxes in band order, wherever they are kept.
  const pixman_box32_t* boxes(int* count);

  pixman_region32_t rgn_;
  BoxList boxes_;  // the region while it is built from the top, else empty
};

}  // namespace platform::gdi
