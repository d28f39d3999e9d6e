// Slot numbers outside the two texture tables: every load and select on such a slot does
// nothing at all, whatever file it names, and no table entry changes.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <string>

#include "framework/framework.h"
#include "tests/framework/texture/texture_probe.h"
#include "tests/support/gl_fixture.h"
#include "tests/support/image_fixtures.h"

using fixtures::operator+;

namespace {

using TextureSlotRange = GlTest;

TEST_F(TextureSlotRange, OutOfRangeSlotsBindNothingAndChangeNothing) {
  // Two readable files, so that only the slot number can stop the loads.
  fixtures::BmpLayout layout;
  layout.width = 4;
  layout.height = 4;
  const fixtures::Bytes bmpRow(12, 0x80);
  const std::string bmp = fixtures::writeFile("slot.bmp", fixtures::bmpFile(layout, {bmpRow, bmpRow, bmpRow, bmpRow}));
  const std::string tga =
      fixtures::writeFile("slot.tga", fixtures::tgaHeader(2, 4, 4, 32) + fixtures::Bytes(4 * 4 * 4, 0x80));

  struct Case {
    const char* what;
    std::function<void(std::int32_t)> call;
    std::int32_t slots[4];
  } cases[] = {
      {"TEXTURELOADID", [&](std::int32_t n) { TEXTURELOADID(bmp.c_str(), n); }, {-1, 501, INT_MIN, INT_MAX}},
      {"TEXTURESELECTID", [](std::int32_t n) { TEXTURESELECTID(n); }, {-1, 501, INT_MIN, INT_MAX}},
      {"TEXTURELOADTGAID", [&](std::int32_t n) { TEXTURELOADTGAID(tga, n); }, {-1, 201, INT_MIN, INT_MAX}},
      {"TEXTURETGASELECTID", [](std::int32_t n) { TEXTURETGASELECTID(n); }, {-1, 201, INT_MIN, INT_MAX}},
  };
  GLuint sentinel = 0;
  glGenTextures(1, &sentinel);
  for (const Case& c : cases) {
    for (std::int32_t slot : c.slots) {
      glDisable(GL_TEXTURE_2D);
      glBindTexture(GL_TEXTURE_2D, sentinel);
      GLuint bmpTable[501];
      TGATEXTURE tgaTable[201];
      std::memcpy(bmpTable, TEXTUREID2, sizeof bmpTable);
      std::memcpy(tgaTable, TEXTURETGA2, sizeof tgaTable);
      c.call(slot);
      EXPECT_EQ(boundTexture(), static_cast<GLint>(sentinel)) << c.what << " " << slot;
      EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << c.what << " " << slot;
      EXPECT_EQ(std::memcmp(bmpTable, TEXTUREID2, sizeof bmpTable), 0) << c.what << " " << slot;
      EXPECT_EQ(std::memcmp(tgaTable, TEXTURETGA2, sizeof tgaTable), 0) << c.what << " " << slot;
      EXPECT_TRUE(NoGlError()) << c.what << " " << slot;
    }
  }
  // The last slot of each table is in range and works (and is emptied again for other tests).
  TEXTURELOADID(bmp.c_str(), 500);
  EXPECT_EQ(boundTexture(), static_cast<GLint>(TEXTUREID2[500]));
  EXPECT_NE(TEXTUREID2[500], 0u);
  TEXTURELOADTGAID(tga, 200);
  EXPECT_EQ(boundTexture(), static_cast<GLint>(TEXTURETGA2[200].TEXID));
  EXPECT_NE(TEXTURETGA2[200].TEXID, 0u);
  glDeleteTextures(1, &TEXTUREID2[500]);
  glDeleteTextures(1, &TEXTURETGA2[200].TEXID);
  TEXTUREID2[500] = 0;
  TEXTURETGA2[200] = {};
  glDeleteTextures(1, &sentinel);
}

}  // namespace
