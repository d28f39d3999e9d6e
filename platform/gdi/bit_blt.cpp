// BitBlt with SRCCOPY between any two supported depths, through 32-bit colour.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/gdi/draw_surface.h"
#include "platform/gdi/pixel_rows.h"

using namespace platform::gdi;

namespace {

bool sameLayout(const Bitmap& a, const Bitmap& b) {
  if (a.bitsPerPixel != b.bitsPerPixel || a.bitsPerPixel < 8) return false;
  if (a.bitsPerPixel == 8) {
    return a.colors.size() == b.colors.size() &&
           std::memcmp(a.colors.data(), b.colors.data(), a.colors.size() * sizeof(RGBQUAD)) == 0;
  }
  bool aFields = a.compression == BI_BITFIELDS, bFields = b.compression == BI_BITFIELDS;
  if (aFields != bFields) return false;
  return !aFields || std::equal(a.masks, a.masks + 3, b.masks);
}

// Copies a w x h block that lies inside both bitmaps. Rows are taken in the order that
// keeps an overlapping copy within one bitmap correct, and each source row is read whole
// before the destination row is written.
void copyBlock(const Bitmap& src, int sx, int sy, Bitmap& dst, int dx, int dy, int w, int h) {
  bool bottomUp = &src == &dst && dy > sy;
  if (sameLayout(src, dst)) {
    std::size_t bytesPerPixel = static_cast<std::size_t>(src.bitsPerPixel / 8);
    for (int k = 0; k < h; ++k) {
      int i = bottomUp ? h - 1 - k : k;
      std::memmove(dst.rowFromTop(dy + i) + dx * bytesPerPixel, src.rowFromTop(sy + i) + sx * bytesPerPixel,
                   w * bytesPerPixel);
    }
    return;
  }
  PixelRows reader(src);
  PixelRows writer(dst);
  std::vector<std::uint32_t> colors(static_cast<std::size_t>(w));
  for (int k = 0; k < h; ++k) {
    int i = bottomUp ? h - 1 - k : k;
    reader.read(src.rowFromTop(sy + i), sx, w, colors.data());
    writer.write(dst.rowFromTop(dy + i), dx, w, colors.data());
  }
}

// Calls copy(box) for each box of a clip (pixman's y-x band order) in an order that lets a
// bitmap be copied onto itself: when the picture moves down, the bottom band first, so that
// no band is overwritten before the band below has read it; when it moves right, the right
// box of a band first. Boxes of different bands never share rows, and boxes of one band
// never share columns, so these two orders are all a translation needs.
template <class Copy>
void forEachBoxInCopyOrder(const pixman_box32_t* boxes, int count, bool bottomFirst, bool rightFirst, Copy copy) {
  for (int done = 0; done < count;) {
    // The band [begin, end): the next one from the top, or from the bottom.
    int begin = bottomFirst ? count - done - 1 : done;
    int end = begin + 1;
    if (bottomFirst) {
      while (begin > 0 && boxes[begin - 1].y1 == boxes[end - 1].y1) --begin;
    } else {
      while (end < count && boxes[end].y1 == boxes[begin].y1) ++end;
    }
    for (int k = 0; k < end - begin; ++k) copy(boxes[rightFirst ? end - 1 - k : begin + k]);
    done += end - begin;
  }
}

// The part of [start, start + length) of the blit that stays inside [0, limit) on the
// side being clipped, as offsets from the blit's own start.
void clipSpan(std::int64_t start, std::int64_t limit, std::int64_t& first, std::int64_t& end) {
  first = std::max(first, -start);
  end = std::min(end, limit - start);
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
  if (rop != SRCCOPY) return FALSE;
  std::optional<DrawSurface> to = surfaceOf(dst);
  std::optional<DrawSurface> from = surfaceOf(src);
  if (!to || !from) return FALSE;
  if (width <= 0 || height <= 0) return TRUE;

  // Offsets into the blit (0..width, 0..height) that lie inside both bitmaps.
  std::int64_t dstLeft = std::int64_t{x} + to->originX, dstTop = std::int64_t{y} + to->originY;
  std::int64_t srcLeft = std::int64_t{srcX} + from->originX, srcTop = std::int64_t{srcY} + from->originY;
  std::int64_t x0 = 0, x1 = width, y0 = 0, y1 = height;
  clipSpan(dstLeft, to->bitmap->width, x0, x1);
  clipSpan(srcLeft, from->bitmap->width, x0, x1);
  clipSpan(dstTop, to->bitmap->height, y0, y1);
  clipSpan(srcTop, from->bitmap->height, y0, y1);
  if (x0 >= x1 || y0 >= y1) return TRUE;

  // The destination context's clip region cuts the block into boxes (in blit offsets).
  Region area({static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1)});
  if (to->clip) {
    Region clip;
    if (!pixman_region32_copy(clip.pixman(), const_cast<pixman_region32_t*>(to->clip))) return FALSE;
    pixman_region32_translate(clip.pixman(), -x, -y);
    if (!pixman_region32_intersect(area.pixman(), area.pixman(), clip.pixman())) return FALSE;
  }
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(area.pixman(), &count);
  const bool sameBitmap = from->bitmap == to->bitmap;
  forEachBoxInCopyOrder(boxes, count, sameBitmap && dstTop > srcTop, sameBitmap && dstLeft > srcLeft,
                        [&](const pixman_box32_t& b) {
                          copyBlock(*from->bitmap, static_cast<int>(srcLeft + b.x1), static_cast<int>(srcTop + b.y1),
                                    *to->bitmap, static_cast<int>(dstLeft + b.x1), static_cast<int>(dstTop + b.y1),
                                    b.x2 - b.x1, b.y2 - b.y1);
                        });
  return TRUE;
}
