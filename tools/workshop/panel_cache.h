// The panel's pixels kept in a texture, and drawn anew only where ImGui's drawing changed. A
// frame in which nothing on the panel changed costs one opaque textured rectangle, where
// ImGui's own drawing is a thousand blended, textured triangles; a frame in which a slider or a
// line of text changed draws ImGui's triangles only over the tiles that they changed. On a
// software rasterizer the fill is what costs.
#pragma once

#include <GL/gl.h>
#include <imgui.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace workshop {

struct Rect;

class PanelCache {
 public:
  // A rectangle of whole pixels in client coordinates, rows from the top, end exclusive.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    std::size_t area() const { return empty() ? 0 : static_cast<std::size_t>(x1 - x0) * (y1 - y0); }
    bool operator==(const Box&) const = default;
  };

  // Tiles are compared and drawn anew in squares of this many pixels.
  static constexpr int kTile = 16;

  // Draws the panel that ImGui laid out in `data`, exactly as ImGui would over an opaque
  // background in the style's window colour: the kept pixels where the triangles over them
  // are the ones that made them, ImGui's drawing elsewhere. Draw data that reaches outside the
  // panel (a popup, a menu, the dimming behind a modal box) is drawn over the view and never
  // kept.
  void draw(const ImDrawData& data, const Rect& panel);

  // Deletes the texture; the GL context must still be current.
  void release();

  // How many frames drew some of the panel from kept pixels.
  std::size_t keptFramesDrawn() const { return keptFramesDrawn_; }
  // How many pixels the last frame had ImGui draw.
  std::size_t pixelsDrawnAnew() const { return pixelsDrawnAnew_; }

 private:
  // One triangle as it reaches the screen: its corners, its texture and its scissor box.
  struct Triangle {
    ImDrawVert corners[3];
    ImTextureID texture;
    Box scissor;
    bool operator==(const Triangle& other) const;
  };

  // The triangles of `data` and the tiles of `region` that each may cover; false when the
  // drawing cannot be followed triangle by triangle (a callback, a scaled or moved display).
  bool collect(const ImDrawData& data, const Box& region);
  std::vector<Box> changedBoxes() const;
  void drawEverything(const ImDrawData& data, const Box& region);
  void drawWithin(const ImDrawData& data, const Box& box);
  void drawKept();
  void keep(const Box& box);

  bool kept_ = false;  // the texture holds region_'s pixels as lastTriangles_ made them
  GLuint texture_ = 0;
  Box region_;  // the pixels the panel covers, kept or to keep
  ImVec2 display_;
  std::vector<unsigned char> bytes_, lastBytes_;  // this frame's draw data and the last one's, flattened
  std::vector<Triangle> triangles_, lastTriangles_;
  // For each tile of the region, row by row, the triangles that may cover its pixels, in the
  // order they are drawn: indices into triangles_ and lastTriangles_.
  std::vector<std::vector<std::uint32_t>> tiles_, lastTiles_;
  int tileColumns_ = 0, tileRows_ = 0;
  std::size_t keptFramesDrawn_ = 0;
  std::size_t pixelsDrawnAnew_ = 0;
};

}  // namespace workshop
