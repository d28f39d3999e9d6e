/*
 * Turns what OpenGL hands back in feedback mode into shapes that tests can measure, and supplies
 * the vector and matrix arithmetic to compute the expected ones. Captured primitives first go
 * through splitIntoPieces, which groups connected triangles; each piece is then read as a cone, a
 * card or a leaf by its texture coordinates. Captured points keep GL's exact values, so vertices
 * are matched by equality, without a tolerance. Normals need a route of their own, captureNormals,
 * which draws the scene twice.
 */
#include "tests/framework/geometry/trees_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "framework/framework.h"
// GL_NORMAL_MAP is OpenGL 1.3, past the 1.1 of Windows' own GL header.
#include <GL/glext.h>

namespace trees_test {

Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3 operator*(Vec3 a, double k) { return {a.x * k, a.y * k, a.z * k}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(Vec3 a, Vec3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double length(Vec3 a) { return std::sqrt(dot(a, a)); }
// A zero vector comes back unchanged instead of dividing by zero, so angleBetween reports 90
// degrees when either argument is zero.
Vec3 normalized(Vec3 a) {
  const double l = length(a);
  return l == 0 ? a : a * (1 / l);
}
double angleBetween(Vec3 a, Vec3 b) {
  // Rounding can push the dot product of two parallel unit vectors just past 1, where acos would
  // give NaN.
  const double c = std::clamp(dot(normalized(a), normalized(b)), -1.0, 1.0);
  return std::acos(c) * 180 / std::numbers::pi;
}

// Matrices are column-major as in GL: row r of column c is at c * 4 + r. The step is multiplied on
// the right, so the step added last acts on a point first, just as with successive glRotatef and
// glScalef calls.
Frame Frame::times(const std::array<double, 16>& step) const {
  Frame result;
  for (int col = 0; col < 4; ++col) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += m_[k * 4 + row] * step[col * 4 + k];
      result.m_[col * 4 + row] = sum;
    }
  }
  return result;
}

Frame Frame::translated(double x, double y, double z) const {
  return times({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1});
}

// Positive angles turn as glRotatef does: 90 degrees about +y takes (0, 0, 1) to (1, 0, 0). The
// axis may have any length except zero.
Frame Frame::rotated(double degrees, double x, double y, double z) const {
  const Vec3 a = normalized({x, y, z});
  const double r = degrees * std::numbers::pi / 180;
  const double c = std::cos(r), s = std::sin(r), t = 1 - c;
  return times({t * a.x * a.x + c, t * a.x * a.y + s * a.z, t * a.x * a.z - s * a.y, 0,
                t * a.x * a.y - s * a.z, t * a.y * a.y + c, t * a.y * a.z + s * a.x, 0,
                t * a.x * a.z + s * a.y, t * a.y * a.z - s * a.x, t * a.z * a.z + c, 0, 0, 0, 0,
                1});
}

Frame Frame::scaled(double k) const {
  return times({k, 0, 0, 0, 0, k, 0, 0, 0, 0, k, 0, 0, 0, 0, 1});
}

// The bottom row is ignored, since translations, rotations and uniform scales leave it at 0, 0, 0,
// 1.
Vec3 Frame::apply(Vec3 p) const {
  return {m_[0] * p.x + m_[4] * p.y + m_[8] * p.z + m_[12],
          m_[1] * p.x + m_[5] * p.y + m_[9] * p.z + m_[13],
          m_[2] * p.x + m_[6] * p.y + m_[10] * p.z + m_[14]};
}

namespace {

Vec3 position(const FeedbackVertex& v) { return {v.x, v.y, v.z}; }

bool samePosition(const FeedbackVertex& a, const FeedbackVertex& b) {
  return a.x == b.x && a.y == b.y && a.z == b.z;
}

// Centre of the circle through three points.
Vec3 circumcentre(Vec3 p1, Vec3 p2, Vec3 p3) {
  // Works relative to p3. For (1,0,0), (0,1,0), (-1,0,0): a = (2,0,0), b = (1,1,0), axb = (0,0,2),
  // d = 8, and the offset (8,0,0) / 8 leads back to the origin. Points on one line give d = 0 and
  // p3 is returned.
  const Vec3 a = p1 - p3, b = p2 - p3;
  const Vec3 axb = cross(a, b);
  const double d = 2 * dot(axb, axb);
  if (d == 0) return p3;
  return p3 + cross(b * dot(a, a) - a * dot(b, b), axb) * (1 / d);
}

// The centre and radius of a ring given by its distinct vertices in drawing order.
void measureRing(const std::vector<Vec3>& ring, Vec3& centre, double& radius) {
  // Fewer than three points fix no circle, so a ring shrunk to a tip is reported as that point
  // with radius 0.
  if (ring.size() < 3) {
    centre = ring.empty() ? Vec3{} : ring.front();
    radius = 0;
    return;
  }
  // Vertices a third of the way round from one another keep the circle well conditioned.
  centre = circumcentre(ring[0], ring[ring.size() / 3], ring[2 * ring.size() / 3]);
  radius = length(ring[0] - centre);
}

// Keeps the order of first appearance, which measureRing relies on when it picks points by index.
void addDistinct(std::vector<Vec3>& points, Vec3 p) {
  for (const Vec3& q : points) {
    if (q.x == p.x && q.y == p.y && q.z == p.z) return;
  }
  points.push_back(p);
}

}  // namespace

// A triangle is compared with the current piece only, so each shape must be drawn without
// interruption, and two shapes drawn in succession that share a vertex position become one piece.
// The two halves of a quad share a diagonal and stay together.
std::vector<std::vector<Triangle>> splitIntoPieces(
    const std::vector<FeedbackPrimitive>& primitives) {
  std::vector<std::vector<Triangle>> pieces;
  std::vector<FeedbackVertex> seen;  // vertices of the piece being collected
  for (const auto& p : primitives) {
    if (p.token != GL_POLYGON_TOKEN || p.vertices.size() != 3) continue;
    const Triangle triangle{p.vertices[0], p.vertices[1], p.vertices[2]};
    const bool joins = std::any_of(seen.begin(), seen.end(), [&](const FeedbackVertex& s) {
      return std::any_of(triangle.begin(), triangle.end(),
                         [&](const FeedbackVertex& v) { return samePosition(s, v); });
    });
    if (!joins || pieces.empty()) {
      pieces.emplace_back();
      seen.clear();
    }
    pieces.back().push_back(triangle);
    seen.insert(seen.end(), triangle.begin(), triangle.end());
  }
  return pieces;
}

// The ring with the smallest t is taken as the base and the one with the largest as the top,
// wherever they lie in space. Comparing floats with == works because low and high are copies of
// values in the piece.
Cone measureCone(const std::vector<Triangle>& piece) {
  float low = INFINITY, high = -INFINITY;
  for (const auto& triangle : piece) {
    for (const auto& v : triangle) {
      low = std::min(low, v.t);
      high = std::max(high, v.t);
    }
  }
  // Ring vertices in the order the strip reached them, which runs round the ring.
  std::vector<Vec3> lower, upper;
  for (const auto& triangle : piece) {
    for (const auto& v : triangle) {
      if (v.t == low) addDistinct(lower, position(v));
      if (v.t == high) addDistinct(upper, position(v));
    }
  }
  Cone cone;
  measureRing(lower, cone.base, cone.baseRadius);
  measureRing(upper, cone.top, cone.topRadius);
  return cone;
}

Card measureCard(const std::vector<Triangle>& piece) {
  Card card;
  for (const auto& triangle : piece) {
    for (const auto& v : triangle) {
      // The indices run round the card's edge, so neighbouring numbers share a side. Vertices with
      // other texture coordinates are skipped, and found tells which corners turned up.
      const int index = v.s == 0 && v.t == 0   ? 0
                        : v.s == 0 && v.t == 1 ? 1
                        : v.s == 1 && v.t == 1 ? 2
                        : v.s == 1 && v.t == 0 ? 3
                                               : -1;
      if (index < 0) continue;
      card.corner[index] = position(v);
      card.found[index] = true;
    }
  }
  return card;
}

Vec3 Card::centre() const { return (corner[0] + corner[1] + corner[2] + corner[3]) * 0.25; }

// An empty piece counts as a match.
bool allVerticesAt(const std::vector<Triangle>& piece, float s, float t) {
  return std::all_of(piece.begin(), piece.end(), [&](const Triangle& triangle) {
    return std::all_of(triangle.begin(), triangle.end(),
                       [&](const FeedbackVertex& v) { return v.s == s && v.t == t; });
  });
}

// Texture generation writes the eye-space normal's x and y into s and t, where feedback can carry
// them out. The draw function runs twice and must issue the same geometry both times.
std::vector<FeedbackPrimitive> captureNormals(const std::function<void()>& draw) {
  glPushAttrib(GL_ENABLE_BIT | GL_TEXTURE_BIT);
  // Mesa generates texture coordinates only for a unit that has a complete texture.
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  const GLubyte white[4] = {255, 255, 255, 255};
  // The default minifying filter uses mipmaps, and with level 0 alone the texture would be
  // incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glEnable(GL_TEXTURE_2D);
  for (const GLenum coordinate : {GL_S, GL_T}) {
    glTexGeni(coordinate, GL_TEXTURE_GEN_MODE, GL_NORMAL_MAP);
  }
  glEnable(GL_TEXTURE_GEN_S);
  glEnable(GL_TEXTURE_GEN_T);

  // The capture keeps s and t only, so a second pass turns the scene a quarter about y first,
  // which carries the eye-space z of every normal into x.
  auto result = captureFeedback(draw);
  const auto second = captureFeedback([&draw] {
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    GLfloat current[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, current);
    // The quarter turn has to come after the caller's matrix, in eye space, so it is loaded first
    // and the saved matrix multiplied onto it.
    glLoadIdentity();
    glRotatef(90, 0, 1, 0);
    glMultMatrixf(current);
    draw();
    glPopMatrix();
  });
  glPopAttrib();
  glDeleteTextures(1, &texture);

  // The passes are paired by index; if culling or clipping left them with different counts, the
  // result is empty rather than mismatched.
  if (second.size() != result.size()) return {};
  for (std::size_t p = 0; p < result.size(); ++p) {
    auto& vertices = result[p].vertices;
    if (second[p].vertices.size() != vertices.size()) return {};
    for (std::size_t v = 0; v < vertices.size(); ++v) {
      // Positions come from the first, unturned pass, while s and t still hold the generated
      // values, not the scene's own texture coordinates.
      vertices[v].nx = vertices[v].s;
      vertices[v].ny = vertices[v].t;
      vertices[v].nz = second[p].vertices[v].s;
    }
  }
  return result;
}

void flatLeaf() {
  glBegin(GL_QUADS);
  glVertex3f(0, 0, 0);
  glVertex3f(1, 0, 0);
  glVertex3f(1, 0, 1);
  glVertex3f(0, 0, 1);
  glEnd();
}

void restartSequence(std::int32_t seed) {
  // Flipping the lowest bit gives a value that differs from seed, so RANDOMWORD meets a changed
  // RANDSEED even if it already equalled seed: for seed 0 it goes 1, then 0. The word drawn in
  // between is thrown away.
  RANDSEED = seed ^ 1;
  RANDOMWORD();
  RANDSEED = seed;
}

}  // namespace trees_test
