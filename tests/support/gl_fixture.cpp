#include "tests/support/gl_fixture.h"

#include "tests/support/test_gl_context.h"

namespace {

// Puts the state the tests rely on back to GL's defaults between tests, since all tests of
// one program share one context.
void resetGlState() {
  while (glGetError() != GL_NO_ERROR) {
  }
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_TEXTURE);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
}

// Mesa 22's glPopAttrib restores only the groups it saw change since the matching push, and a
// nested push and pop of another group (a tree list's GL_LIGHTING_BIT) makes it forget what
// changed before that pop: a culling switched on or a colour set inside a tree list would
// outlive the test's own pop. So the switches code under test turns on (all off by default)
// and the current vertex attributes are put back to their defaults by hand.
void putBackWhatPopMisses() {
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glTexCoord4f(0.0f, 0.0f, 0.0f, 1.0f);
  glNormal3f(0.0f, 0.0f, 1.0f);
  for (GLenum capability : {GL_CULL_FACE, GL_LIGHTING, GL_LIGHT0, GL_COLOR_MATERIAL, GL_NORMALIZE,
                            GL_AUTO_NORMAL, GL_TEXTURE_1D, GL_TEXTURE_2D, GL_TEXTURE_GEN_S,
                            GL_TEXTURE_GEN_T, GL_ALPHA_TEST, GL_BLEND, GL_DEPTH_TEST,
                            GL_SCISSOR_TEST, GL_FOG}) {
    glDisable(capability);
  }
}

}  // namespace

void GlTest::SetUp() {
  ASSERT_TRUE(fixtures::makeCurrentTestGlContext()) << "no headless GL context";
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  resetGlState();
}

void GlTest::TearDown() {
  glPopClientAttrib();
  glPopAttrib();
  putBackWhatPopMisses();
  resetGlState();
}

::testing::AssertionResult NoGlError() {
  GLenum first = glGetError();
  if (first == GL_NO_ERROR) return ::testing::AssertionSuccess();
  while (glGetError() != GL_NO_ERROR) {
  }
  return ::testing::AssertionFailure() << "GL error 0x" << std::hex << first;
}
