#include "platform/gdi/region.h"

#include <utility>

#include "platform/win32.h"

namespace platform::gdi {

Region::Region(const pixman_box32_t& box) noexcept {
  pixman_region32_init(&rgn_);
  if (box.x1 < box.x2 && box.y1 < box.y2) pixman_region32_reset(&rgn_, &box);
}

// pixman_region32_t is the extents and a pointer to a heap block (or to one of pixman's
// shared static blocks), never to itself, so taking it over is a plain copy of the struct.
Region::Region(Region&& other) noexcept : rgn_(other.rgn_), boxes_(std::move(other.boxes_)) {
  pixman_region32_init(&other.rgn_);
}

Region& Region::operator=(Region&& other) noexcept {
  if (this != &other) {
    pixman_region32_fini(&rgn_);
    rgn_ = other.rgn_;
    pixman_region32_init(&other.rgn_);
    boxes_ = std::move(other.boxes_);
  }
  return *this;
}

pixman_region32_t* Region::pixman() {
  if (!building()) return &rgn_;
  pixman_region32_t made;
  if (!pixman_region32_init_rects(&made, boxes_.data(), static_cast<int>(boxes_.size()))) {
    pixman_region32_fini(&made);
    return nullptr;
  }
  pixman_region32_fini(&rgn_);
  rgn_ = made;
  boxes_ = BoxList();  // give the list's memory back
  return &rgn_;
}

bool Region::assign(const pixman_box32_t* list, int count) {
  Region made;
  pixman_region32_fini(&made.rgn_);
  if (!pixman_region32_init_rects(&made.rgn_, list, count)) {
    pixman_region32_fini(&made.rgn_);
    pixman_region32_init(&made.rgn_);  // a sound object again for its destructor
    return false;
  }
  *this = std::move(made);
  return true;
}

bool Region::copyTo(Region& out) {
  pixman_region32_t* from = pixman();
  if (!from) return false;
  if (&out == this) return true;
  Region copy;
  if (!pixman_region32_copy(&copy.rgn_, from)) return false;
  out = std::move(copy);
  return true;
}

const pixman_box32_t* Region::boxes(int* count) {
  if (building()) {
    *count = static_cast<int>(boxes_.size());
    return boxes_.data();
  }
  return pixman_region32_rectangles(&rgn_, count);
}

int Region::kind() {
  if (building()) return boxes_.size() == 1 ? SIMPLEREGION : COMPLEXREGION;
  if (!pixman_region32_not_empty(&rgn_)) return NULLREGION;
  return pixman_region32_n_rects(&rgn_) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace platform::gdi
