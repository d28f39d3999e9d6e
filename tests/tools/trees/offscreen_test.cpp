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

TEST_F(Offscreen, DrawsOnTransparentBlackAndGivesEveryChangedStateBack) {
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
