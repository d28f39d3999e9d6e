#include "tools/mesh_capture/triangle_recorder.h"

#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/mesh_capture/capture_program.h"

namespace mesh_capture {
namespace {

constexpr std::size_t kFirstCapacity = 1 << 17;  // triangles (18 MB); grows when needed
constexpr GLubyte kTagGreen = 0x5A;               // marks a tag texel as ours
constexpr GLubyte kTagBlue = 0xA5;

// Texel (0, 0) of level 0 of each texture to tell apart is replaced by a tag (red = its
// place in the list + 1) while recording, and put back afterwards.
class TextureTags {
 public:
  explicit TextureTags(const std::vector<GLuint>& textures) : textures_(textures) {
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound_);
    glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_PACK_SKIP_ROWS, 0);
    glPixelStorei(GL_PACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    const std::size_t count = std::min<std::size_t>(textures_.size(), 255);
    saved_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      GLubyte first[4];
      glGetTextureSubImage(textures_[i], 0, 0, 0, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, 4, first);
      std::memcpy(saved_[i].data(), first, 4);
      const GLubyte tag[4] = {static_cast<GLubyte>(i + 1), kTagGreen, kTagBlue, 255};
      glBindTexture(GL_TEXTURE_2D, textures_[i]);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, tag);
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound_));
  }
  ~TextureTags() {
    for (std::size_t i = 0; i < saved_.size(); ++i) {
      glBindTexture(GL_TEXTURE_2D, textures_[i]);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, saved_[i].data());
    }
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound_));
    glPopClientAttrib();
  }
  // The texture a recorded tag names, 0 when it is no tag of ours.
  GLuint textureOf(const float tag[4]) const {
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    const int index = byte(tag[0]);
    if (byte(tag[1]) != kTagGreen || byte(tag[2]) != kTagBlue || index < 1 ||
        static_cast<std::size_t>(index) > saved_.size())
      return 0;
    return textures_[static_cast<std::size_t>(index - 1)];
  }

 private:
  const std::vector<GLuint>& textures_;
  std::vector<std::array<GLubyte, 4>> saved_;
  GLint bound_ = 0;
};

}  // namespace

TriangleRecorder::TriangleRecorder() {
  program_ = buildCaptureProgram(error_);
  if (!program_) return;
  glGenBuffers(1, &buffer_);
  glGenQueries(2, queries_);
  reserve(kFirstCapacity);
}

TriangleRecorder::~TriangleRecorder() {
  if (!program_) return;
  glDeleteQueries(2, queries_);
  glDeleteBuffers(1, &buffer_);
  glDeleteProgram(program_);
}

void TriangleRecorder::reserve(std::size_t triangles) {
  capacity_ = triangles;
  glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer_);
  glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER,
               static_cast<GLsizeiptr>(capacity_ * 3 * sizeof(RecordedCorner)), nullptr,
               GL_STREAM_READ);
  glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
}

bool TriangleRecorder::recordOnce(const std::function<void()>& draw, GLuint& written,
                                  GLuint& generated) {
  GLint previousProgram = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
  const GLboolean discarding = glIsEnabled(GL_RASTERIZER_DISCARD);
  while (glGetError() != GL_NO_ERROR) {
  }
  glUseProgram(program_);
  glEnable(GL_RASTERIZER_DISCARD);
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, buffer_);
  glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, queries_[0]);
  glBeginQuery(GL_PRIMITIVES_GENERATED, queries_[1]);
  // Triangles mode takes strips, fans, quads, quad strips and polygons in a compatibility
  // context; GL splits them into triangles itself.
  glBeginTransformFeedback(GL_TRIANGLES);
  draw();
  glEndTransformFeedback();
  const GLenum drawError = glGetError();
  glEndQuery(GL_PRIMITIVES_GENERATED);
  glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
  if (!discarding) glDisable(GL_RASTERIZER_DISCARD);
  glUseProgram(static_cast<GLuint>(previousProgram));
  glGetQueryObjectuiv(queries_[0], GL_QUERY_RESULT, &written);
  glGetQueryObjectuiv(queries_[1], GL_QUERY_RESULT, &generated);
  if (drawError != GL_NO_ERROR) {
    error_ = "GL error 0x" + [](GLenum e) {
      char text[16];
      std::snprintf(text, sizeof text, "%04X", e);
      return std::string(text);
    }(drawError) + " while recording: something drawn is not made of triangles";
    return false;
  }
  return true;
}

bool TriangleRecorder::record(const std::function<void()>& draw,
                              const std::vector<GLuint>& textures, TriangleSoup& out) {
  out = {};
  if (!program_) return false;
  GLint activeUnit = GL_TEXTURE0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
  glActiveTexture(GL_TEXTURE0);
  TextureTags tags(textures);
  GLuint written = 0, generated = 0;
  bool ok = recordOnce(draw, written, generated);
  // A full buffer may have dropped triangles: grow it to what GL generated and run again.
  while (ok && (generated > written || written >= capacity_)) {
    reserve(std::max<std::size_t>(capacity_ * 2, generated + 1));
    ok = recordOnce(draw, written, generated);
  }
  if (ok && written > 0) {
    // Read straight out of the mapped buffer: no second copy of the corners.
    const std::size_t count = static_cast<std::size_t>(written) * 3;
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer_);
    const auto* corners = static_cast<const RecordedCorner*>(
        glMapBufferRange(GL_TRANSFORM_FEEDBACK_BUFFER, 0,
                         static_cast<GLsizeiptr>(count * sizeof(RecordedCorner)), GL_MAP_READ_BIT));
    if (corners) {
      out.corners.resize(count);
      out.textures.resize(written);
      for (std::size_t i = 0; i < count; ++i) {
        Vertex& v = out.corners[i];
        std::memcpy(v.position, corners[i].position, sizeof v.position);
        std::memcpy(v.normal, corners[i].normal, sizeof v.normal);
        std::memcpy(v.texcoord, corners[i].texcoord, sizeof v.texcoord);
        if (i % 3 == 0) out.textures[i / 3] = tags.textureOf(corners[i].tag);
      }
      glUnmapBuffer(GL_TRANSFORM_FEEDBACK_BUFFER);
    } else {
      error_ = "cannot read the recorded triangles back";
      ok = false;
    }
    glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
  }
  glActiveTexture(static_cast<GLenum>(activeUnit));
  return ok;
}

}  // namespace mesh_capture
