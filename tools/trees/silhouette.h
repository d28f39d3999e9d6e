// Silhouettes of models: the pixels a model covers seen from a direction around it, drawn with
// GL, and the measures that compare two of them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/trees/model.h"
#include "tools/trees/model_drawing.h"

namespace trees {

// The box around a model's vertices.
struct Bounds {
  std::array<float, 3> min{0, 0, 0};
  std::array<float, 3> max{0, 0, 0};
  std::array<float, 3> centre() const;
  float radius() const;  // of the sphere around the box
  // The larger of the box's height and the diagonal of its footprint: what a picture of the
  // tree from any side around it must hold.
  float extent() const;
};
Bounds boundsOf(const Model& model);

// A square picture of which pixels are covered (1) and which not (0), bottom row first.
struct Mask {
  int size = 0;
  std::vector<std::uint8_t> covered;
  std::size_t count() const;
};

// A view around a model: the camera turned `azimuth` degrees about the vertical axis (0 looks
// along -z) and raised `elevation` degrees, looking at the centre of `frame`, with a narrow
// (10-degree) perspective from the distance where frame.extent() spans the picture's height
// at the tree's middle: the tree's height (or, for a tree wider than tall, the diagonal of
// its footprint) covers the picture's height.
struct View {
  float azimuth = 0.0f;
  float elevation = 0.0f;
};

// The mask of the drawing seen from `view`, `pixels` on a side (drawn off screen).
Mask silhouetteOf(const ModelDrawing& drawing, const Bounds& frame, const View& view, int pixels);

// The masks of the drawing from every view, `pixels` on a side, drawn side by side into one
// picture off screen and read back at once.
std::vector<Mask> silhouettesOf(const ModelDrawing& drawing, const Bounds& frame, const std::vector<View>& views,
                                int pixels);

// The masks of several drawings from every view (result[d][v]), all drawn into one picture
// and read back at once: what makes the measure cheap is drawing off screen once.
std::vector<std::vector<Mask>> silhouettesOf(const std::vector<const ModelDrawing*>& drawings, const Bounds& frame,
                                             const std::vector<View>& views, int pixels);

// Sets the projection and model-view matrices of `view` for a square picture.
void loadViewMatrices(const Bounds& frame, const View& view);

// Pixels covered in both over pixels covered in either (1 when both are empty).
double intersectionOverUnion(const Mask& a, const Mask& b);

// How far, on average, the outline of `other` lies from that of `reference`, in pixels: the
// pixels covered in one mask only, over the pixels on the reference's outline (covered with
// an uncovered 4-neighbour). It grows in proportion to the picture's size.
double outlineDeviation(const Mask& reference, const Mask& other);

// `count` views evenly around the model at `elevation`, the first at `firstAzimuth`.
std::vector<View> viewsAround(int count, float firstAzimuth, float elevation);

}  // namespace trees
