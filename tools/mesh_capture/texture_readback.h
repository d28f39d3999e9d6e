// Reads a GL texture back as GL samples it: the pixels of level 0 and its wrap and filter
// settings.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

namespace mesh_capture {

struct TextureImage {
  int width = 0;
  int height = 0;
  int channels = 0;  // 3 for a texture without alpha, 4 with
  // Rows in GL's order (the row at t = 0 first), `channels` bytes per texel, no padding.
  std::vector<std::uint8_t> pixels;
  GLint wrapS = GL_REPEAT;
  GLint wrapT = GL_REPEAT;
  GLint minFilter = GL_LINEAR;
  GLint magFilter = GL_LINEAR;

  bool operator==(const TextureImage&) const = default;
};

// Whether `texture` names a texture whose level 0 has an image. Leaves the binding as it was.
bool hasImage(GLuint texture);

// Level 0 of `texture` (false for a texture without an image). Leaves the binding and the
// pack state as they were.
bool readTexture(GLuint texture, TextureImage& image);

}  // namespace mesh_capture
