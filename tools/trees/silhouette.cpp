/*
 * Draws models off screen from directions around them, turns the alpha of the picture into masks
 * of covered pixels, and compares masks by number. A frame from boundsOf and views from
 * viewsAround feed the silhouette functions, which all end in the one taking several drawings: it
 * gives each pair of drawing and view its own tile, loads that view's matrices, draws, and reads
 * the whole picture back once. Two masks can be compared meaningfully only if they share frame,
 * view and size. The two measures work on masks alone and need no GL.
 */
#include "tools/trees/silhouette.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/trees/offscreen.h"

namespace trees {
namespace {

constexpr double kFieldOfView = 10.0;  // degrees, vertical: nearly parallel, as from afar
constexpr double kDegrees = 3.14159265358979323846 / 180.0;

}  // namespace

std::array<float, 3> Bounds::centre() const {
  return {(min[0] + max[0]) / 2, (min[1] + max[1]) / 2, (min[2] + max[2]) / 2};
}

// A footprint of 3 by 4 with a height of 2 gives 5, the diagonal, so the box is never wider than
// this however it is turned about the vertical axis.
float Bounds::extent() const {
  const float dx = max[0] - min[0], dy = max[1] - min[1], dz = max[2] - min[2];
  return std::max(dy, std::sqrt(dx * dx + dz * dz));
}

float Bounds::radius() const {
  const float dx = max[0] - min[0], dy = max[1] - min[1], dz = max[2] - min[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz) / 2;
}

Bounds boundsOf(const Model& model) {
  Bounds b;
  b.min.fill(std::numeric_limits<float>::max());
  // lowest() is the most negative float; min() would be the smallest positive one and give a wrong
  // maximum for a model lying wholly at negative coordinates.
  b.max.fill(std::numeric_limits<float>::lowest());
  bool any = false;
  for (const auto& part : model.parts)
    for (const auto& v : part.vertices)
      for (int k = 0; k < 3; ++k) {
        b.min[k] = std::min(b.min[k], v.position[k]);
        b.max[k] = std::max(b.max[k], v.position[k]);
        any = true;
      }
  // Without a vertex the limits are still inverted, the minimum above the maximum, so a zero box
  // is returned instead.
  if (!any) return Bounds{};
  return b;
}

std::size_t Mask::count() const {
  return static_cast<std::size_t>(std::count(covered.begin(), covered.end(), 1));
}

void loadViewMatrices(const Bounds& frame, const View& view) {
  const auto c = frame.centre();
  const double r = std::max(frame.radius(), 1e-3f);
  // An extent of 2 and a radius of 1 give 1 / tan(5 degrees) + 1, about 12.43, with the clip
  // planes at about 11.42 and 13.44: they enclose the sphere with 1% to spare.
  const double distance = frame.extent() / 2 / std::tan(kFieldOfView / 2 * kDegrees) + r;
  const double a = view.azimuth * kDegrees, e = view.elevation * kDegrees;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(kFieldOfView, 1.0, distance - r * 1.01, distance + r * 1.01);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // Framed at the tree's middle distance; the camera stands back by the sphere's radius so
  // that nothing comes nearer than the framed plane.
  const double back = distance;
  // The up vector is fixed at +y, so the elevation must stay short of 90 degrees either way, where
  // the line of sight would run parallel to it.
  gluLookAt(c[0] + back * std::sin(a) * std::cos(e), c[1] + back * std::sin(e), c[2] + back * std::cos(a) * std::cos(e),
            c[0], c[1], c[2], 0.0, 1.0, 0.0);
}

Mask silhouetteOf(const ModelDrawing& drawing, const Bounds& frame, const View& view, int pixels) {
  return silhouettesOf(drawing, frame, {view}, pixels).front();
}

std::vector<Mask> silhouettesOf(const ModelDrawing& drawing, const Bounds& frame, const std::vector<View>& views,
                                int pixels) {
  return silhouettesOf(std::vector<const ModelDrawing*>{&drawing}, frame, views, pixels).front();
}

std::vector<std::vector<Mask>> silhouettesOf(const std::vector<const ModelDrawing*>& drawings, const Bounds& frame,
                                             const std::vector<View>& views, int pixels) {
  const int count = static_cast<int>(views.size() * drawings.size());
  Mask empty;
  empty.size = pixels;
  empty.covered.assign(static_cast<std::size_t>(std::max(pixels, 0)) * std::max(pixels, 0), 0);
  // The result has its full shape from the start, so the early returns below hand back masks with
  // nothing covered rather than an error.
  std::vector<std::vector<Mask>> masks(drawings.size(), std::vector<Mask>(views.size(), empty));
  if (count == 0 || pixels <= 0) return masks;
  OffscreenTarget target(pixels * count, pixels);
  if (!target.ready()) return masks;
  for (std::size_t d = 0; d < drawings.size(); ++d)
    for (std::size_t v = 0; v < views.size(); ++v) {
      glViewport(static_cast<GLint>(d * views.size() + v) * pixels, 0, pixels, pixels);
      loadViewMatrices(frame, views[v]);
      // Lit, as the impostor's pictures are drawn: lighting changes colour, never the alpha
      // a mask is read from, and GL's programs made for the one drawing serve the other
      // (building them is most of a first export's drawing time with a software GL).
      drawings[d]->draw(true);
    }
  const auto rgba = target.readRgba();
  const std::size_t row = static_cast<std::size_t>(pixels) * count;
  for (std::size_t d = 0; d < drawings.size(); ++d)
    for (std::size_t v = 0; v < views.size(); ++v) {
      // With 2 drawings, 2 views and 64 pixels, drawing 1 in view 0 is tile 2: left is 128 and row
      // 256, so its pixel x = 3, y = 1 has its alpha at (256 + 128 + 3) * 4 + 3 = 1551.
      const std::size_t left = (d * views.size() + v) * static_cast<std::size_t>(pixels);
      for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x)
          masks[d][v].covered[static_cast<std::size_t>(y) * pixels + x] = rgba[(y * row + left + x) * 4 + 3] != 0;
    }
  return masks;
}

// The bitwise sums count pixels only because covered holds 0 or 1: 1100 against 0110 gives 1 / 3.
// If the sizes differ, only the leading entries both have are compared.
double intersectionOverUnion(const Mask& a, const Mask& b) {
  std::size_t both = 0, either = 0;
  const std::size_t n = std::min(a.covered.size(), b.covered.size());
  for (std::size_t i = 0; i < n; ++i) {
    both += a.covered[i] & b.covered[i];
    either += a.covered[i] | b.covered[i];
  }
  return either == 0 ? 1.0 : static_cast<double>(both) / static_cast<double>(either);
}

double outlineDeviation(const Mask& reference, const Mask& other) {
  const int n = reference.size;
  if (n <= 0 || other.size != n) return std::numeric_limits<double>::infinity();
  std::size_t outline = 0, differ = 0;
  // Outside the picture counts as uncovered, so a shape cut off by the border has outline pixels
  // there.
  auto at = [&](int x, int y) { return x >= 0 && y >= 0 && x < n && y < n && reference.covered[y * n + x]; };
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * n + x;
      differ += reference.covered[i] != other.covered[i];
      if (reference.covered[i] && !(at(x - 1, y) && at(x + 1, y) && at(x, y - 1) && at(x, y + 1))) ++outline;
    }
  // A 10 by 10 square has 36 outline pixels; grown by one pixel all round it differs in 144 - 100
  // = 44, giving about 1.22. An empty reference has no outline to divide by: 0 if the other is
  // empty too, else infinity.
  return outline == 0 ? (differ == 0 ? 0.0 : std::numeric_limits<double>::infinity())
                      : static_cast<double>(differ) / static_cast<double>(outline);
}

// Four views from 45 degrees give 45, 135, 225 and 315; angles past 360 are not wrapped, and a
// count of zero or less gives no views.
std::vector<View> viewsAround(int count, float firstAzimuth, float elevation) {
  std::vector<View> views;
  for (int i = 0; i < count; ++i) views.push_back({firstAzimuth + 360.0f * i / count, elevation});
  return views;
}

}  // namespace trees
