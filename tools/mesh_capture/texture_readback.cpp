/*
 * Both functions query a texture by binding it to GL_TEXTURE_2D on the active unit, so each notes
 * the old binding first and restores it afterwards. Names that are not textures are turned away
 * before that, because binding an unused name in a compatibility context would create a texture.
 */
#include "tools/mesh_capture/texture_readback.h"

#include <GL/glext.h>

namespace mesh_capture {

bool hasImage(GLuint texture) {
  if (texture == 0 || !glIsTexture(texture)) return false;
  GLint bound = 0, width = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return width > 0;
}

bool readTexture(GLuint texture, TextureImage& image) {
  // Clearing first leaves no pixels of an earlier texture behind on failure; the wrap and filter
  // fields may still be filled when level 0 has no size.
  image = {};
  if (texture == 0 || !glIsTexture(texture)) return false;
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  glBindTexture(GL_TEXTURE_2D, texture);
  GLint width = 0, height = 0, alphaBits = 0;
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
  glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_ALPHA_SIZE, &alphaBits);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &image.wrapS);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &image.wrapT);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &image.minFilter);
  glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &image.magFilter);
  const bool ok = width > 0 && height > 0;
  if (ok) {
    image.width = width;
    image.height = height;
    image.channels = alphaBits > 0 ? 4 : 3;
    image.pixels.resize(static_cast<std::size_t>(width) * height * image.channels);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    // Rows must be packed tightly to fit the vector: 3 RGB texels take 9 bytes, but an alignment
    // of 4 would make each row step 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glGetTexImage(GL_TEXTURE_2D, 0, image.channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                  image.pixels.data());
    glPopClientAttrib();
  }
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
  return ok;
}

}  // namespace mesh_capture
