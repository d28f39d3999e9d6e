#include "tools/workshop/panel_cache.h"

#include <imgui_impl_opengl2.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "tools/workshop/workshop.h"

namespace workshop {
namespace {

using Box = PanelCache::Box;

template <typename T>
void append(std::vector<unsigned char>& out, const T& value) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
  out.insert(out.end(), bytes, bytes + sizeof value);
}

// Everything that decides the panel's pixels, as bytes: the display, and every vertex, index
// and command; a cheap first test of whether anything changed at all.
void flatten(const ImDrawData& data, std::vector<unsigned char>& out) {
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
      append(out, cmd.ClipRect);
      append(out, cmd.TextureId);
      append(out, cmd.VtxOffset);
      append(out, cmd.IdxOffset);
      append(out, cmd.ElemCount);
      append(out, cmd.UserCallback != nullptr);
    }
  }
}

Box intersection(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// The whole pixels that hold the panel and every vertex of `data`, in client coordinates; false
// when a vertex lies more than a pixel outside the panel (a popup or the dimming of a modal
// box), which the panel's background must not cover. ImGui's anti-aliased border reaches half
// a pixel beyond the window.
bool regionOf(const ImDrawData& data, const Rect& panel, Box& region) {
  Rect r = panel;
  for (int l = 0; l < data.CmdListsCount; ++l)
    for (const ImDrawVert& v : data.CmdLists[l]->VtxBuffer) {
      const float x = v.pos.x - data.DisplayPos.x, y = v.pos.y - data.DisplayPos.y;
      if (x < panel.x0 - 1 || x > panel.x1 + 1 || y < panel.y0 - 1 || y > panel.y1 + 1) return false;
      r = {std::min(r.x0, x), std::min(r.y0, y), std::max(r.x1, x), std::max(r.y1, y)};
    }
  region = {static_cast<int>(std::floor(std::max(r.x0, 0.0f))), static_cast<int>(std::floor(std::max(r.y0, 0.0f))),
            static_cast<int>(std::ceil(std::min(r.x1, data.DisplaySize.x))),
            static_cast<int>(std::ceil(std::min(r.y1, data.DisplaySize.y)))};
  return !region.empty();
}

// The pixels a command's clip rectangle lets through, worked out as the OpenGL 2 backend
// works out its scissor box (truncating each number as it does), with rows from the top.
Box scissorOf(const ImVec4& clip, int framebufferHeight) {
  if (clip.z <= clip.x || clip.w <= clip.y) return {};
  const int x = static_cast<int>(clip.x);
  const int y = static_cast<int>(static_cast<float>(framebufferHeight) - clip.w);
  const int w = static_cast<int>(clip.z - clip.x), h = static_cast<int>(clip.w - clip.y);
  return {x, framebufferHeight - (y + h), x + w, framebufferHeight - y};
}

// The clip rectangle that the backend turns into exactly the scissor box `box`.
ImVec4 clipFor(const Box& box) {
  if (box.empty()) return ImVec4(0, 0, 0, 0);
  return ImVec4(static_cast<float>(box.x0), static_cast<float>(box.y0), static_cast<float>(box.x1),
                static_cast<float>(box.y1));
}

// Clears `box` to the style's window background, opaque. A scissored clear is the cheapest
// fill GL has: no texture, no blending, no fragment program.
void fill(const Box& box, int framebufferHeight) {
  const ImVec4 background = ImGui::GetStyleColorVec4(ImGuiCol_WindowBg);
  glPushAttrib(GL_SCISSOR_BIT | GL_COLOR_BUFFER_BIT);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x0, framebufferHeight - box.y1, box.x1 - box.x0, box.y1 - box.y0);
  glClearColor(background.x, background.y, background.z, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glPopAttrib();
}

int framebufferHeight(const ImDrawData& data) { return static_cast<int>(data.DisplaySize.y); }

}  // namespace

bool PanelCache::Triangle::operator==(const Triangle& other) const {
  return std::memcmp(corners, other.corners, sizeof corners) == 0 && texture == other.texture &&
         scissor == other.scissor;
}

void PanelCache::draw(const ImDrawData& data, const Rect& panel) {
  Box region;
  flatten(data, bytes_);
  if (kept_ && bytes_ == lastBytes_ && regionOf(data, panel, region) && region == region_) {
    // Nothing changed: the kept pixels, and the last frame's triangles stay the ones to compare.
    drawKept();
    ++keptFramesDrawn_;
    pixelsDrawnAnew_ = 0;
    return;
  }
  bytes_.swap(lastBytes_);
  if (!regionOf(data, panel, region) || !collect(data, region)) {
    // Drawn over the view as ImGui draws it, on the panel's background.
    kept_ = false;
    const Box clipped{static_cast<int>(std::floor(panel.x0)), static_cast<int>(std::floor(panel.y0)),
                      static_cast<int>(std::ceil(panel.x1)), static_cast<int>(std::ceil(panel.y1))};
    if (!clipped.empty()) fill(clipped, framebufferHeight(data));
    ImGui_ImplOpenGL2_RenderDrawData(const_cast<ImDrawData*>(&data));
    pixelsDrawnAnew_ = clipped.area();
    return;
  }
  if (kept_ && region == region_ && data.DisplaySize.x == display_.x && data.DisplaySize.y == display_.y) {
    drawKept();
    ++keptFramesDrawn_;
    pixelsDrawnAnew_ = 0;
    for (const Box& box : changedBoxes()) {
      fill(box, framebufferHeight(data));
      drawWithin(data, box);
      keep(box);
      pixelsDrawnAnew_ += box.area();
    }
  } else {
    region_ = region;
    display_ = data.DisplaySize;
    fill(region, framebufferHeight(data));
    ImGui_ImplOpenGL2_RenderDrawData(const_cast<ImDrawData*>(&data));
    keep(region);
    pixelsDrawnAnew_ = region.area();
  }
  triangles_.swap(lastTriangles_);
  tiles_.swap(lastTiles_);
}

bool PanelCache::collect(const ImDrawData& data, const Box& region) {
  if (data.DisplayPos.x != 0 || data.DisplayPos.y != 0 || data.FramebufferScale.x != 1 ||
      data.FramebufferScale.y != 1)
    return false;
  const int columns = (region.x1 - region.x0 + kTile - 1) / kTile;
  const int rows = (region.y1 - region.y0 + kTile - 1) / kTile;
  if (columns != tileColumns_ || rows != tileRows_) {
    // Another grid: nothing of the last frame's can be compared with this one's.
    tileColumns_ = columns;
    tileRows_ = rows;
    kept_ = false;
  }
  tiles_.resize(static_cast<std::size_t>(columns) * rows);
  for (auto& tile : tiles_) tile.clear();
  triangles_.clear();
  const int height = framebufferHeight(data);
  for (int l = 0; l < data.CmdListsCount; ++l) {
    const ImDrawList& list = *data.CmdLists[l];
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
      if (cmd.UserCallback) return false;
      const Box scissor = scissorOf(cmd.ClipRect, height);
      if (scissor.empty()) continue;
      for (unsigned int i = 0; i + 2 < cmd.ElemCount; i += 3) {
        Triangle t{};
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (int c = 0; c < 3; ++c) {
          const int index = cmd.VtxOffset + list.IdxBuffer[static_cast<int>(cmd.IdxOffset + i + c)];
          if (index < 0 || index >= list.VtxBuffer.Size) return false;
          t.corners[c] = list.VtxBuffer[index];
          x0 = std::min(x0, t.corners[c].pos.x);
          y0 = std::min(y0, t.corners[c].pos.y);
          x1 = std::max(x1, t.corners[c].pos.x);
          y1 = std::max(y1, t.corners[c].pos.y);
        }
        t.texture = cmd.TextureId;
        t.scissor = scissor;
        // A pixel is drawn when its centre lies in the triangle: within a pixel of its corners.
        const Box covers = intersection(
            intersection({static_cast<int>(std::floor(x0)) - 1, static_cast<int>(std::floor(y0)) - 1,
                          static_cast<int>(std::ceil(x1)) + 1, static_cast<int>(std::ceil(y1)) + 1},
                         scissor),
            region);
        if (covers.empty()) continue;
        const auto index = static_cast<std::uint32_t>(triangles_.size());
        triangles_.push_back(t);
        for (int row = (covers.y0 - region.y0) / kTile; row <= (covers.y1 - 1 - region.y0) / kTile; ++row)
          for (int column = (covers.x0 - region.x0) / kTile; column <= (covers.x1 - 1 - region.x0) / kTile; ++column)
            tiles_[static_cast<std::size_t>(row) * columns + column].push_back(index);
      }
    }
  }
  return true;
}

// The tiles whose triangles differ from the last frame's, as few boxes: in each row of tiles,
// the span from its first changed tile to its last; rows with the same span joined.
std::vector<Box> PanelCache::changedBoxes() const {
  std::vector<Box> boxes;
  for (int row = 0; row < tileRows_; ++row) {
    int first = -1, last = -1;
    for (int column = 0; column < tileColumns_; ++column) {
      const std::size_t t = static_cast<std::size_t>(row) * tileColumns_ + column;
      const auto& now = tiles_[t];
      const auto& before = lastTiles_[t];
      bool same = now.size() == before.size();
      for (std::size_t i = 0; same && i < now.size(); ++i) same = triangles_[now[i]] == lastTriangles_[before[i]];
      if (same) continue;
      if (first < 0) first = column;
      last = column;
    }
    if (first < 0) continue;
    const Box box = intersection({region_.x0 + first * kTile, region_.y0 + row * kTile,
                                  region_.x0 + (last + 1) * kTile, region_.y0 + (row + 1) * kTile},
                                 region_);
    if (!boxes.empty() && boxes.back().x0 == box.x0 && boxes.back().x1 == box.x1 && boxes.back().y1 == box.y0)
      boxes.back().y1 = box.y1;
    else
      boxes.push_back(box);
  }
  return boxes;
}

// ImGui's drawing with every scissor box cut down to `box`: inside it, the same pixels as a
// whole drawing gives, since the scissor test decides only which of them are written.
void PanelCache::drawWithin(const ImDrawData& data, const Box& box) {
  const int height = framebufferHeight(data);
  std::vector<ImVec4> clips;
  for (int l = 0; l < data.CmdListsCount; ++l)
    for (ImDrawCmd& cmd : data.CmdLists[l]->CmdBuffer) {
      clips.push_back(cmd.ClipRect);
      cmd.ClipRect = clipFor(intersection(scissorOf(cmd.ClipRect, height), box));
    }
  ImGui_ImplOpenGL2_RenderDrawData(const_cast<ImDrawData*>(&data));
  std::size_t next = 0;
  for (int l = 0; l < data.CmdListsCount; ++l)
    for (ImDrawCmd& cmd : data.CmdLists[l]->CmdBuffer) cmd.ClipRect = clips[next++];
}

void PanelCache::drawKept() {
  const Box& r = region_;
  const int height = static_cast<int>(display_.y);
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
  glViewport(0, 0, static_cast<GLsizei>(display_.x), static_cast<GLsizei>(display_.y));
  glMatrixMode(GL_TEXTURE);
  glPushMatrix();
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  glOrtho(0, display_.x, 0, display_.y, -1, 1);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // One texel to each pixel: corners on whole pixels, nearest texel; GL's rows from the bottom.
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0);
  glVertex2i(r.x0, height - r.y1);
  glTexCoord2f(1, 0);
  glVertex2i(r.x1, height - r.y1);
  glTexCoord2f(1, 1);
  glVertex2i(r.x1, height - r.y0);
  glTexCoord2f(0, 1);
  glVertex2i(r.x0, height - r.y0);
  glEnd();
  glPopMatrix();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_TEXTURE);
  glPopMatrix();
  glPopAttrib();
}

// Copies the pixels of `box` into the texture: all of the region makes it anew.
void PanelCache::keep(const Box& box) {
  const Box& r = region_;
  const int height = static_cast<int>(display_.y);
  glPushAttrib(GL_TEXTURE_BIT);
  if (!texture_) glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  if (box == r) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, r.x0, height - r.y1, r.x1 - r.x0, r.y1 - r.y0, 0);
    // A copy GL refused leaves the texture as it was; its size tells, without taking errors
    // that others may be waiting to read from GL's queue.
    GLint width = 0, rows = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &rows);
    kept_ = width == r.x1 - r.x0 && rows == r.y1 - r.y0;
  } else {
    // Within a texture of the region's size: the copy cannot be refused.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, box.x0 - r.x0, r.y1 - box.y1, box.x0, height - box.y1, box.x1 - box.x0,
                        box.y1 - box.y0);
  }
  glPopAttrib();
}

void PanelCache::release() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
  kept_ = false;
  lastTriangles_.clear();
  lastBytes_.clear();
  lastTiles_.clear();
}

}  // namespace workshop
