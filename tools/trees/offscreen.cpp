/*
 * Drawing goes into a private framebuffer for as long as an OffscreenTarget lives, and the pixels
 * can then be made into a cut-out texture. The constructor records the earlier framebuffer,
 * viewport and attributes before it changes them, and the destructor goes back to what was
 * recorded. readRgba() has to copy the picture out while the target still exists; makeCutout()
 * works on that byte array alone, without GL.
 */
#include "tools/trees/offscreen.h"

#include <GL/glext.h>

namespace trees {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous_);
  glGetIntegerv(GL_VIEWPORT, viewport_);
  // Pushed before the size check, so the pop in the destructor has its match even when the
  // constructor returns early.
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  if (width <= 0 || height <= 0) return;
  glGenFramebuffers(1, &framebuffer_);
  glGenRenderbuffers(1, &colour_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, colour_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  glDrawBuffer(GL_COLOR_ATTACHMENT0);
  glReadBuffer(GL_COLOR_ATTACHMENT0);
  ready_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glViewport(0, 0, width, height);
  if (!ready_) return;
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  matricesPushed_ = true;
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);  // the clear colour comes back with the attributes
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

OffscreenTarget::~OffscreenTarget() {
  if (matricesPushed_) {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
  }
  // Rebound before glPopAttrib: the draw and read buffers belong to the bound framebuffer, so the
  // pop has to reach the earlier one.
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous_));
  glDeleteRenderbuffers(1, &colour_);
  glDeleteRenderbuffers(1, &depth_);
  glDeleteFramebuffers(1, &framebuffer_);
  glPopAttrib();  // the draw and read buffers and the viewport among them
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

std::vector<std::uint8_t> OffscreenTarget::readRgba() const {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width_) * height_ * 4);
  if (!ready_) return rgba;
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // Rows are packed end to end from the start of the array; a row length or skip left set by other
  // code would put texels elsewhere, even past its end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_SKIP_ROWS, 0);
  glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glPopClientAttrib();
  return rgba;
}

void makeCutout(std::vector<std::uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return;
  const std::size_t count = static_cast<std::size_t>(width) * height;
  std::vector<std::uint8_t> filled(count);
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t& alpha = rgba[i * 4 + 3];
    alpha = alpha ? 255 : 0;
    filled[i] = alpha != 0;
  }
  // Each pass colours the clear texels beside the ones coloured so far with their mean; only
  // the texels along the growing edge are looked at, not the whole picture.
  const auto neighbours = [&](std::size_t i, auto&& visit) {
    // With width 4 and height 3, texel 6 is x 2, y 1 and its neighbours are 5, 7, 2 and 10; border
    // texels have fewer.
    const int x = static_cast<int>(i % static_cast<std::size_t>(width)), y = static_cast<int>(i / static_cast<std::size_t>(width));
    if (x > 0) visit(i - 1);
    if (x + 1 < width) visit(i + 1);
    if (y > 0) visit(i - static_cast<std::size_t>(width));
    if (y + 1 < height) visit(i + static_cast<std::size_t>(width));
  };
  std::vector<std::uint8_t> queued(count, 0);
  std::vector<std::size_t> edge;
  for (std::size_t i = 0; i < count; ++i) {
    if (filled[i]) continue;
    bool beside = false;
    neighbours(i, [&](std::size_t j) { beside = beside || filled[j]; });
    if (beside) {
      edge.push_back(i);
      queued[i] = 1;
    }
  }
  std::vector<std::size_t> next;
  // Four passes reach clear texels up to four steps sideways, up or down from a drawn one; those
  // beyond keep their colour.
  for (int pass = 0; pass < 4 && !edge.empty(); ++pass) {
    for (std::size_t i : edge) {
      int sum[3] = {0, 0, 0}, n = 0;
      neighbours(i, [&](std::size_t j) {
        if (!filled[j]) return;
        for (int c = 0; c < 3; ++c) sum[c] += rgba[j * 4 + c];
        ++n;
      });
      // n is at least 1, since a texel joins the edge only beside a filled one. The division
      // truncates: 255 and 100 give 355 / 2 = 177. Alpha stays 0.
      for (int c = 0; c < 3; ++c) rgba[i * 4 + c] = static_cast<std::uint8_t>(sum[c] / n);
    }
    // The whole edge is coloured from the texels before it, then joins them.
    next.clear();
    for (std::size_t i : edge) filled[i] = 1;
    for (std::size_t i : edge)
      neighbours(i, [&](std::size_t j) {
        // The mark keeps a texel that touches two edge texels from entering the next edge twice.
        if (filled[j] || queued[j]) return;
        queued[j] = 1;
        next.push_back(j);
      });
    edge.swap(next);
  }
}

}  // namespace trees
