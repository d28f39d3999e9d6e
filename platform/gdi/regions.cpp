// Region calls on pixman's 32-bit regions.
#include <pixman.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi_objects.h"

using namespace platform::gdi;

namespace {

bool isIdentity(const XFORM& t) {
  return t.eM11 == 1.0f && t.eM12 == 0.0f && t.eM21 == 0.0f && t.eM22 == 1.0f && t.eDx == 0.0f && t.eDy == 0.0f;
}

bool exclusiveOr(pixman_region32_t* dst, pixman_region32_t* a, pixman_region32_t* b) {
  Region onlyA, onlyB;
  bool ok = pixman_region32_subtract(onlyA.pixman(), a, b) && pixman_region32_subtract(onlyB.pixman(), b, a);
  return ok && pixman_region32_union(dst, onlyA.pixman(), onlyB.pixman());
}

// result := a (mode) b for the modes pixman computes in one call.
bool combine(Region& result, Region& a, Region& b, int mode) {
  pixman_region32_t* pa = a.pixman();
  pixman_region32_t* pb = b.pixman();
  if (!pa || !pb) return false;
  switch (mode) {
    case RGN_AND: return pixman_region32_intersect(result.pixman(), pa, pb);
    case RGN_OR: return pixman_region32_union(result.pixman(), pa, pb);
    case RGN_XOR: return exclusiveOr(result.pixman(), pa, pb);
    case RGN_DIFF: return pixman_region32_subtract(result.pixman(), pa, pb);
  }
  return false;
}

}  // namespace

// Builds a region from RDH_RECTANGLES data. The header must be the 32-byte one and the
// count must fit in `size`; empty or inverted rectangles add nothing. Only the identity
// transform is supported.
HRGN ExtCreateRegion(const XFORM* transform, DWORD size, const RGNDATA* data) {
  if (transform && !isIdentity(*transform)) return 0;
  if (!data || size < sizeof(RGNDATAHEADER)) return 0;
  const RGNDATAHEADER& h = data->rdh;
  if (h.dwSize != sizeof(RGNDATAHEADER) || h.iType != RDH_RECTANGLES) return 0;
  if (static_cast<std::uint64_t>(h.nCount) * sizeof(RECT) > size - sizeof(RGNDATAHEADER)) return 0;

  std::vector<pixman_box32_t> boxes;
  boxes.reserve(h.nCount);
  const auto* bytes = reinterpret_cast<const unsigned char*>(data) + sizeof(RGNDATAHEADER);
  for (DWORD i = 0; i < h.nCount; ++i) {
    RECT r;
    std::memcpy(&r, bytes + static_cast<std::size_t>(i) * sizeof(RECT), sizeof r);
    if (r.left < r.right && r.top < r.bottom) boxes.push_back({r.left, r.top, r.right, r.bottom});
  }
  Region region;
  if (!region.assign(boxes.data(), static_cast<int>(boxes.size()))) return 0;
  return addObject(std::move(region));
}

// Corners may come in either order.
HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  return addObject(Region({std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)}));
}

// dst := src1 (mode) src2; dst may be either source. Returns the kind of the result, or
// RGN_ERROR for a bad handle or mode, or when memory runs out; dst is then unchanged.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
  Region* d = find<Region>(dst);
  Region* a = find<Region>(src1);
  Region* b = mode == RGN_COPY ? a : find<Region>(src2);
  if (!d || !a || !b) return RGN_ERROR;
  bool ok = false;
  if (mode == RGN_COPY) {
    ok = a->copyTo(*d);
  } else if (mode == RGN_OR && (d == a || d == b)) {
    ok = d->unite(d == a ? *b : *a);  // in place, linear when a region is built from the top
  } else if (mode >= RGN_AND && mode <= RGN_DIFF) {
    Region result;
    ok = combine(result, *a, *b, mode);
    if (ok) *d = std::move(result);
  }
  return ok ? d->kind() : RGN_ERROR;
}

BOOL PtInRegion(HRGN region, int x, int y) {
  Region* r = find<Region>(region);
  pixman_region32_t* p = r ? r->pixman() : nullptr;
  return p && pixman_region32_contains_point(p, x, y, nullptr) ? TRUE : FALSE;
}

// With no buffer, returns the bytes needed; with a buffer too small, 0; otherwise fills it
// (header, then the rectangles in y-x band order) and returns `size`.
int GetRegionData(HRGN region, DWORD size, RGNDATA* data) {
  Region* r = find<Region>(region);
  pixman_region32_t* p = r ? r->pixman() : nullptr;
  if (!p) return 0;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(p, &count);
  std::uint64_t needed = sizeof(RGNDATAHEADER) + static_cast<std::uint64_t>(count) * sizeof(RECT);
  if (!data) return static_cast<int>(needed);
  if (size < needed) return 0;
  RGNDATAHEADER h{};
  h.dwSize = sizeof(RGNDATAHEADER);
  h.iType = RDH_RECTANGLES;
  h.nCount = static_cast<DWORD>(count);
  h.nRgnSize = static_cast<DWORD>(count * sizeof(RECT));
  if (count > 0) h.rcBound = RECT{p->extents.x1, p->extents.y1, p->extents.x2, p->extents.y2};
  std::memcpy(data, &h, sizeof h);
  auto* out = reinterpret_cast<unsigned char*>(data) + sizeof(RGNDATAHEADER);
  for (int i = 0; i < count; ++i) {
    RECT rc{boxes[i].x1, boxes[i].y1, boxes[i].x2, boxes[i].y2};
    std::memcpy(out + static_cast<std::size_t>(i) * sizeof(RECT), &rc, sizeof rc);
  }
  return static_cast<int>(size);
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = RECT{left, top, right, bottom};
  return TRUE;
}
