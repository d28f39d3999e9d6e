// An offscreen picture is drawn inside a window that is drawing its own view (the workshop
// makes impostors there), so whatever the target changes must come back exactly: the
// framebuffer, viewport, both matrices, the matrix mode and the clear colour.
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <array>

#include "tests/app/demo_window_fixture.h"
#include "tools/trees/offscreen.h"

namespace {

class Offscreen : public DemoWindowTest {};

std::array<GLfloat, 16> matrix(GLenum which) {
  std::array<GLfloat, 16> m{};
  glGetFloatv(which, m.data());
  return m;
}

// The window's context is shared with the other tests of this program: what this test sets
// up is put back afterwards.
struct KeepWindowState {
  KeepWindowState() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
  }
  ~KeepWindowState() {
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
  }
};

TEST_F(Offscreen, DrawsOnTransparentBlackAndGivesEveryChangedStateBack) {
  const KeepWindowState kept;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(-2.0, 3.0, -4.0, 5.0, -6.0, 7.0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(1.0f, 2.0f, 3.0f);
  glMatrixMode(GL_TEXTURE);  // a mode the target must not leave behind as modelview
  glViewport(3, 4, 50, 60);
  glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
  const auto projection = matrix(GL_PROJECTION_MATRIX), modelview = matrix(GL_MODELVIEW_MATRIX);
  GLint depthBefore[2] = {0, 0};
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthBefore[0]);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthBefore[1]);

  std::vector<std::uint8_t> rgba;
  {
    trees::OffscreenTarget target(8, 4);
    ASSERT_TRUE(target.ready());
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    // Cleared: nothing drawn yet reads as transparent black. Then a quad over the right half.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, 8.0, 0.0, 4.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_DEPTH_TEST);
    glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
    glRectf(4.0f, 0.0f, 8.0f, 4.0f);
    rgba = target.readRgba();
  }
  ASSERT_EQ(rgba.size(), 8u * 4u * 4u);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x) {
      const std::uint8_t* p = &rgba[static_cast<std::size_t>(y * 8 + x) * 4];
      const bool drawn = x >= 4;
      EXPECT_EQ(p[0], drawn ? 255 : 0) << x << "," << y;
      EXPECT_EQ(p[3], drawn ? 255 : 0) << x << "," << y;
    }

  GLint mode = 0, viewport[4] = {0, 0, 0, 0}, framebuffer = -1, depthAfter[2] = {0, 0};
  GLfloat clear[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_MATRIX_MODE, &mode);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
  glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &depthAfter[0]);
  glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &depthAfter[1]);
  EXPECT_EQ(mode, GL_TEXTURE);
  EXPECT_EQ(viewport[0], 3);
  EXPECT_EQ(viewport[1], 4);
  EXPECT_EQ(viewport[2], 50);
  EXPECT_EQ(viewport[3], 60);
  EXPECT_EQ(framebuffer, 0);
  EXPECT_FLOAT_EQ(clear[2], 0.75f);
  EXPECT_EQ(depthAfter[0], depthBefore[0]);
  EXPECT_EQ(depthAfter[1], depthBefore[1]);
  EXPECT_EQ(matrix(GL_PROJECTION_MATRIX), projection);
  EXPECT_EQ(matrix(GL_MODELVIEW_MATRIX), modelview);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace

namespace {

// Cut-out: alpha becomes all or nothing, and the drawn colour spreads four texels into the
// clear ones, each texel taking the mean of its already coloured neighbours, so that filtering
// at the outline blends with leaf colour instead of black.
TEST(Cutout, AlphaBecomesAllOrNothingAndColourSpreadsFourTexels) {
  constexpr int w = 13, h = 9;
  std::vector<std::uint8_t> rgba(w * h * 4, 0);
  const auto at = [&](int x, int y) { return &rgba[static_cast<std::size_t>(y * w + x) * 4]; };
  auto set = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    std::uint8_t* p = at(x, y);
    p[0] = r, p[1] = g, p[2] = b, p[3] = a;
  };
  set(2, 4, 100, 0, 0, 255);
  set(6, 4, 0, 200, 0, 40);  // faint, but drawn
  trees::makeCutout(rgba, w, h);

  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool drawn = (x == 2 || x == 6) && y == 4;
      EXPECT_EQ(at(x, y)[3], drawn ? 255 : 0) << x << "," << y;
    }
  EXPECT_EQ(at(6, 4)[1], 200);  // drawn texels keep their colour
  EXPECT_EQ(at(3, 4)[0], 100);  // one step from the red texel only
  EXPECT_EQ(at(5, 4)[1], 200);
  // Two steps from both, reached in the same pass from each side: their mean.
  EXPECT_EQ(at(4, 4)[0], 50);
  EXPECT_EQ(at(4, 4)[1], 100);
  // Four steps from the green texel (and farther from the red one) is the last that is coloured.
  EXPECT_EQ(at(10, 4)[1], 200);
  EXPECT_EQ(at(11, 4)[1], 0);
  EXPECT_EQ(at(6, 0)[1], 200);
  EXPECT_EQ(at(12, 0)[1], 0);
}

// Sizes that do not fit the pixels given are left alone rather than read past the end.
TEST(Cutout, MismatchedSizesAreLeftAlone) {
  std::vector<std::uint8_t> rgba(4 * 4, 7);
  const auto before = rgba;
  trees::makeCutout(rgba, 4, 2);
  trees::makeCutout(rgba, 0, 4);
  trees::makeCutout(rgba, -1, 4);
  EXPECT_EQ(rgba, before);
}

}  // namespace
