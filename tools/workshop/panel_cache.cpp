#include "tools/workshop/panel_cache.h"

#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include <algorithm>
#include <cmath>

#include "tools/workshop/workshop.h"

namespace workshop {
namespace {

template <typename T>
void append(std::vector<unsigned char>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

// Everything that decides the panel's pixels, as bytes: the display, and every vertex, index
// and command. False when a command is a callback, whose drawing cannot be compared.
bool flatten(const ImDrawData& data, std::vector<unsigned char>& out) {
  out.clear();
  append(out, data.DisplayPos);
  append(out, data.DisplaySize);
  append(out, data.FramebufferScale);
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    const auto* vertices = reinterpret_cast<const unsigned char*>(list.VtxBuffer.Data);
    const auto* indices = reinterpret_cast<const unsigned char*>(list.IdxBuffer.Data);
    append(out, list.VtxBuffer.Size);
    out.insert(out.end(), vertices, vertices + list.VtxBuffer.size_in_bytes());
    append(out, list.IdxBuffer.Size);
    out.insert(out.end(), indices, indices + list.IdxBuffer.size_in_bytes());
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) return false;
      append(out, cmd.ClipRect);
      append(out, cmd.TextureId);
      append(out, cmd.VtxOffset);
      append(out, cmd.IdxOffset);
      append(out, cmd.ElemCount);
    }
  }
  return true;
}

// The whole pixels that hold the panel and every vertex of `data`, in client coordinates; false
// when a vertex lies more than a pixel outside the panel (a popup or the dimming of a modal
// box), which the panel's background must not cover. ImGui's anti-aliased border reaches half
// a pixel beyond the window.
bool regionOf(const ImDrawData& data, const Rect& panel, Rect& region) {
  region = panel;
  for (int l = 0; l < data.CmdListsCount; ++l)
    for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer) {
      const float x = v.pos.x - data.DisplayPos.x, y = v.pos.y - data.DisplayPos.y;
      if (x < panel.x0 - 1 || x > panel.x1 + 1 || y < panel.y0 - 1 || y > panel.y1 + 1) return false;
      region = {std::min(region.x0, x), std::min(region.y0, y), std::max(region.x1, x), std::max(region.y1, y)};
    }
  region = {std::floor(std::max(region.x0, 0.0f)), std::floor(std::max(region.y0, 0.0f)),
            std::ceil(std::min(region.x1, data.DisplaySize.x)), std::ceil(std::min(region.y1, data.DisplaySize.y))};
  return region.x1 > region.x0 && region.y1 > region.y0;
}

// Clears `r` (client coordinates) to the style's window background, opaque. A scissored clear
// is the cheapest fill GL has: no texture, no blending, no fragment program.
void fill(const Rect& r, float displayHeight) {
  const ImVec4 background = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
  glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(static_cast<int>(r.x0), static_cast<int>(displayHeight - r.y1), static_cast<int>(r.x1 - r.x0),
            static_cast<int>(r.y1 - r.y0));
  glClearColor(background.x, background.y, background.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glPopAttrib();
}

}  // namespace

void PanelCache::draw(const ImDrawData& data, const Rect& panel) {
  Rect region;
  if (!regionOf(data, panel, region) || !flatten(data, next_)) {
    kept_ = false;
    last_.clear();
    const Rect clipped{std::floor(panel.x0), std::floor(panel.y0), std::ceil(panel.x1), std::ceil(panel.y1)};
    if (clipped.x1 > clipped.x0 && clipped.y1 > clipped.y0) fill(clipped, data.DisplaySize.y);
    ImGui_ImplOpenGL2_RenderDrawData(const_cast<ImDrawData*>(&data));
    return;
  }
  const int height = static_cast<int>(data.DisplaySize.y);
  const int x = static_cast<int>(region.x0), y = height - static_cast<int>(region.y1);
  const int w = static_cast<int>(region.x1 - region.x0), h = static_cast<int>(region.y1 - region.y0);
  const bool same = next_ == last_ && x == region_.x && y == region_.y && w == region_.width && h == region_.height;
  region_ = {x, y, w, h};
  if (same && kept_) {
    redraw(data);
    ++keptFramesDrawn_;
    return;
  }
  fill(region, data.DisplaySize.y);
  ImGui_ImplOpenGL2_RenderDrawData(const_cast<ImDrawData*>(&data));
  last_.swap(next_);
  if (same)
    keep();
  else
    kept_ = false;
}

void PanelCache::redraw(const ImDrawData& data) {
  const auto& r = region_;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glDisable(GL_LIGHTING);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_ALPHA_TEST);
  glDisable(GL_FOG);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glEnable(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  glViewport(0, 0, static_cast<GLsizei>(data.DisplaySize.x), static_cast<GLsizei>(data.DisplaySize.y));
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, data.DisplaySize.x, 0, data.DisplaySize.y, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // One texel to each pixel: corners on whole pixels, nearest texel.
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2i(r.x, r.y);
  glTexCoord2f(1, 0);
  glVertex2i(r.x + r.width, r.y);
  glTexCoord2f(1, 1);
  glVertex2i(r.x + r.width, r.y + r.height);
  glTexCoord2f(0, 1);
  glVertex2i(r.x, r.y + r.height);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopAttrib();
}

void PanelCache::keep() {
  const auto& r = region_;
  glPushAttrib(GL_TEXTURE_BIT);
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
  glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, r.x, r.y, r.width, r.height, 0);
  // A copy GL refused leaves the texture as it was; its size tells, without taking errors
  // that others may be waiting to read from GL's queue.
  GLint width = 0, height = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  kept_ = width == r.width && height == r.height;
  glPopAttrib();
}

void PanelCache::release() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  kept_ = false;
  last_.clear();
}

}  // namespace workshop
