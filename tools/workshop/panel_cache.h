// The panel's pixels from a frame that drew it, drawn again while ImGui draws the same. A frame
// in which nothing on the panel changed then costs one opaque textured rectangle, where ImGui's
// own drawing is a thousand blended, textured triangles: on a software rasterizer, a third of
// the time.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <vector>

struct ImDrawData;

namespace workshop {

struct Rect;

class PanelCache {
 public:
  // Draws the panel that ImGui laid out in `data`: the kept pixels when `data` is what made
  // them; else an opaque background in the style's window colour and ImGui's drawing,
  // keeping the pixels when the last frame drew the same (so that a panel that changes every
  // frame is never copied). Draw data that reaches outside the panel (a popup, a menu, the
  // dimming behind a modal box) is drawn over the view and never kept.
  void draw(const ImDrawData& data, const Rect& panel);

  // Deletes the texture; the GL context must still be current.
  void release();

  // How many frames were drawn from kept pixels.
  std::size_t keptFramesDrawn() const { return keptFramesDrawn_; }

 private:
  void redraw(const ImDrawData& data);
  void keep();

  std::vector<unsigned char> last_;  // the last frame's draw data, flattened
  std::vector<unsigned char> next_;  // this frame's
  bool kept_ = false;                // the texture holds the pixels that last_ made
  GLuint texture_ = 0;
  std::size_t keptFramesDrawn_ = 0;
  struct {
    int x = 0, y = 0, width = 0, height = 0;  // GL's window coordinates: rows from the bottom
  } region_;                                  // the pixels the panel covers, kept or to keep
};

}  // namespace workshop
