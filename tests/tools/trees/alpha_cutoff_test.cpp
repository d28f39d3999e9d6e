// The foliage's glTF cut-off keeps exactly the texels that the framework's alpha test keeps
// in GL, for every one of the 256 alpha values a texture can hold.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "tests/tools/trees/export_fixture.h"

namespace {

class AlphaCutoff : public DemoWindowTest {};

// Draws a 256 by 1 texture whose texel x has alpha x, one texel per pixel, under the
// framework's sprite alpha test, and tells for each alpha whether GL kept its pixel.
std::array<bool, 256> keptBySpriteAlphaTest() {
  std::array<std::uint8_t, 256 * 4> texels{};
  for (int a = 0; a < 256; ++a) {
    texels[a * 4 + 0] = texels[a * 4 + 1] = texels[a * 4 + 2] = 255;
    texels[a * 4 + 3] = static_cast<std::uint8_t>(a);
  }
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE}) {
    glMatrixMode(mode);
    glPushMatrix();
    glLoadIdentity();
  }
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 256, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  for (GLenum off : {GL_LIGHTING, GL_DEPTH_TEST, GL_CULL_FACE, GL_BLEND, GL_FOG}) glDisable(off);
  glEnable(GL_TEXTURE_2D);
  SETGLSPRITE();
  glViewport(0, 0, 256, 1);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBegin(GL_QUADS);
  glTexCoord2f(0, 0), glVertex2f(-1, -1);
  glTexCoord2f(1, 0), glVertex2f(1, -1);
  glTexCoord2f(1, 1), glVertex2f(1, 1);
  glTexCoord2f(0, 1), glVertex2f(-1, 1);
  glEnd();
  std::array<std::uint8_t, 256 * 4> pixels{};
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, 256, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glDeleteTextures(1, &texture);
  for (GLenum mode : {GL_TEXTURE, GL_MODELVIEW, GL_PROJECTION}) {
    glMatrixMode(mode);
    glPopMatrix();
  }
  glPopClientAttrib();
  glPopAttrib();
  std::array<bool, 256> kept{};
  for (int a = 0; a < 256; ++a) kept[a] = pixels[a * 4] == 255;
  return kept;
}

TEST_F(AlphaCutoff, FileKeepsExactlyTheTexelsGlKeeps) {
  const trees::Model model = export_test::capture(export_test::staticTree(0));
  const trees::Material* foliage = nullptr;
  for (const auto& m : model.materials)
    if (m.name == "foliage") foliage = &m;
  ASSERT_NE(foliage, nullptr);
  ASSERT_TRUE(foliage->alphaMask);
  const auto kept = keptBySpriteAlphaTest();
  int keptCount = 0;
  for (int a = 0; a < 256; ++a) {
    // glTF's MASK: the texel is drawn when its alpha, in float as a GPU holds it, is at or
    // above the cut-off.
    EXPECT_EQ(kept[a], static_cast<float>(a) / 255.0f >= foliage->alphaCutoff) << "alpha " << a << "/255";
    keptCount += kept[a];
  }
  // The framework's reference 0.4 is 102/255: GL keeps 103 up to 255.
  EXPECT_EQ(keptCount, 153);
  EXPECT_FLOAT_EQ(foliage->alphaCutoff, 102.5f / 255.0f);
}

}  // namespace
