#include "tools/trees/impostor.h"

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "tools/trees/model_drawing.h"
#include "tools/trees/offscreen.h"
#include "tools/trees/silhouette.h"

namespace trees {
namespace {

constexpr double kPi = 3.14159265358979323846;
// The pictures reach this much past the tree on every side, so that no leaf touches a cell's
// edge and a texel of one cell is never filtered into its neighbour.
constexpr float kMargin = 0.03f;

struct Frame {
  float cx, cz;        // the vertical axis the quads cross at
  float halfWidth;     // of every quad
  float bottom, top;   // heights of the quads' lower and upper edges
};

Frame frameOf(const Model& model) {
  const Bounds b = boundsOf(model);
  Frame f{};
  f.cx = (b.min[0] + b.max[0]) / 2;
  f.cz = (b.min[2] + b.max[2]) / 2;
  float reach = 0.0f;
  for (const auto& part : model.parts)
    for (const auto& v : part.vertices)
      reach = std::max(reach, std::hypot(v.position[0] - f.cx, v.position[2] - f.cz));
  const float height = b.max[1] - b.min[1];
  f.halfWidth = reach * (1 + 2 * kMargin);
  f.bottom = b.min[1] - kMargin * height;
  f.top = b.max[1] + kMargin * height;
  return f;
}

// How far from a quad's plane (in turn about the axis) the triangles it shows may lie, so that
// each part shows on about three of the eight quads. Measured on the demo's eight trees
// against 50 and 65 degrees and the whole tree on every quad, 35 kept their outlines best.
constexpr double kSlab = 35.0 * kPi / 180;

// Quad k faces direction k * 180 / kImpostorQuads degrees about the vertical axis.
double angleOf(int k) { return k * kPi / kImpostorQuads; }

// Which quads each triangle is drawn on: those whose planes pass within kSlab of it, judged
// by the turn of the triangle's centre about the axis. A quad showing the whole tree would
// show it once more over every other quad and thicken the outline between them; a quad
// showing only the triangles nearest its plane leaves gaps where a quad is seen slanted. The
// slab between the two keeps the outline best from every side.
std::vector<std::vector<std::vector<std::uint32_t>>> trianglesByQuad(const Model& model, const Frame& f) {
  std::vector<std::vector<std::vector<std::uint32_t>>> byQuad(
      kImpostorQuads, std::vector<std::vector<std::uint32_t>>(model.parts.size()));
  for (std::size_t p = 0; p < model.parts.size(); ++p) {
    const auto& part = model.parts[p];
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3) {
      double x = 0, z = 0;
      for (int c = 0; c < 3; ++c) {
        const auto& v = part.vertices[part.indices[i + c]];
        x += (v.position[0] - f.cx) / 3;
        z += (v.position[2] - f.cz) / 3;
      }
      const double turn = std::atan2(-z, x);  // as angleOf counts, 0 along +x
      for (int k = 0; k < kImpostorQuads; ++k) {
        double off = std::fmod(std::fabs(turn - angleOf(k)), kPi);
        off = std::min(off, kPi - off);
        if (off > kSlab + 1e-9) continue;
        auto& out = byQuad[static_cast<std::size_t>(k)][p];
        out.insert(out.end(), part.indices.begin() + static_cast<std::ptrdiff_t>(i),
                   part.indices.begin() + static_cast<std::ptrdiff_t>(i + 3));
      }
    }
  }
  return byQuad;
}

// Draws quad k's triangles seen along -normal of quad k with an orthographic camera that
// maps the quad exactly onto the current viewport.
void drawCell(const ModelDrawing& drawing, const Frame& f, int k,
              const std::vector<std::vector<std::uint32_t>>& triangles) {
  const double a = angleOf(k);
  const double nx = std::sin(a), nz = std::cos(a);
  const double far = 4.0 * f.halfWidth + 1.0;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-f.halfWidth, f.halfWidth, f.bottom, f.top, 0.0, 2 * far);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // A light over the viewer's shoulder, set in eye coordinates.
  const GLfloat light[4] = {0.3f, 0.6f, 1.0f, 0.0f};
  const GLfloat white[4] = {0.75f, 0.75f, 0.75f, 1.0f};
  const GLfloat ambient[4] = {0.4f, 0.4f, 0.4f, 1.0f};
  glEnable(GL_LIGHT0);
  glLightfv(GL_LIGHT0, GL_POSITION, light);
  glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  // The eye stands at height 0 so that the view's y is the scene's.
  gluLookAt(f.cx + far * nx, 0.0, f.cz + far * nz, f.cx, 0.0, f.cz, 0.0, 1.0, 0.0);
  for (std::size_t p = 0; p < triangles.size(); ++p) drawing.drawTriangles(p, triangles[p], true);
}

}  // namespace

bool makeImpostor(const Model& model, Model& impostor, std::string& error, int cellPixels) {
  impostor = {};
  if (model.triangleCount() == 0) {
    error = "an impostor needs a model with triangles";
    return false;
  }
  const Frame f = frameOf(model);
  const int columns = 2, rows = (kImpostorQuads + columns - 1) / columns;
  const int width = columns * cellPixels, height = rows * cellPixels;
  std::vector<std::uint8_t> rgba;
  {
    ModelDrawing drawing(model);
    OffscreenTarget target(width, height);
    if (!target.ready()) {
      error = "GL cannot draw the impostor off screen";
      return false;
    }
    const auto byQuad = trianglesByQuad(model, f);
    for (int k = 0; k < kImpostorQuads; ++k) {
      glViewport((k % columns) * cellPixels, (k / columns) * cellPixels, cellPixels, cellPixels);
      drawCell(drawing, f, k, byQuad[static_cast<std::size_t>(k)]);
    }
    rgba = target.readRgba();
  }
  makeCutout(rgba, width, height);

  Material m;
  m.name = "impostor";
  m.hasImage = true;
  // Rows bottom first, as GL stores a texture: row 0 is t = 0, the quads' lower edge.
  m.image.width = width;
  m.image.height = height;
  m.image.channels = 4;
  m.image.pixels = std::move(rgba);
  m.image.wrapS = m.image.wrapT = GL_CLAMP_TO_EDGE;
  m.image.minFilter = m.image.magFilter = GL_LINEAR;
  m.alphaMask = true;
  m.alphaCutoff = 0.5f;
  m.doubleSided = true;

  mesh_capture::MeshPart part;
  for (int k = 0; k < kImpostorQuads; ++k) {
    const double a = angleOf(k);
    // Across the quad, left to right as its camera saw it, and its normal toward that camera.
    const float ux = static_cast<float>(std::cos(a)), uz = static_cast<float>(-std::sin(a));
    const float nx = static_cast<float>(std::sin(a)), nz = static_cast<float>(std::cos(a));
    const float s0 = static_cast<float>(k % columns) / columns, s1 = s0 + 1.0f / columns;
    const float t0 = static_cast<float>(k / columns) / rows, t1 = t0 + 1.0f / rows;
    const auto first = static_cast<std::uint32_t>(part.vertices.size());
    const float side[4] = {-1, 1, 1, -1};
    const float y[4] = {f.bottom, f.bottom, f.top, f.top};
    const float s[4] = {s0, s1, s1, s0};
    const float t[4] = {t0, t0, t1, t1};
    for (int i = 0; i < 4; ++i) {
      mesh_capture::Vertex v{};
      v.position[0] = f.cx + side[i] * f.halfWidth * ux;
      v.position[1] = y[i];
      v.position[2] = f.cz + side[i] * f.halfWidth * uz;
      v.normal[0] = nx;
      v.normal[2] = nz;
      v.texcoord[0] = s[i];
      v.texcoord[1] = t[i];
      part.vertices.push_back(v);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) part.indices.push_back(first + i);
  }
  impostor.parts.push_back(std::move(part));
  impostor.materials.push_back(std::move(m));
  return true;
}

}  // namespace trees
