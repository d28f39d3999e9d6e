// A square-or-not RGBA picture drawn off screen: a framebuffer object of its own with colour
// and depth, so pictures of any size can be drawn whatever the window's size is, and the
// window's own picture and GL state are left as they were.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

namespace trees {

class OffscreenTarget {
 public:
  // Makes the framebuffer (8-bit RGBA, 24-bit depth) and draws into it from here on, with
  // the viewport on all of it, cleared to transparent black, and both matrices pushed so the
  // caller may load its own (the modelview matrix is current). The earlier framebuffer,
  // viewport, matrices and attributes come back in the destructor. ready() says whether GL
  // could make it; when it could not, nothing was pushed or cleared.
  OffscreenTarget(int width, int height);
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  bool ready() const { return ready_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // The picture as RGBA rows, bottom row first.
  std::vector<std::uint8_t> readRgba() const;

 private:
  int width_, height_;
  bool ready_ = false;
  bool matricesPushed_ = false;
  GLuint framebuffer_ = 0, colour_ = 0, depth_ = 0;
  GLint previous_ = 0;
  GLint viewport_[4] = {0, 0, 0, 0};
};

// Makes a picture drawn on a clear (alpha 0) background into a cut-out texture: drawn texels
// fully opaque, the rest fully transparent, with the colour of the drawn texels spread a few
// texels into the transparent ones so that filtering at the outline does not darken it.
void makeCutout(std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace trees
