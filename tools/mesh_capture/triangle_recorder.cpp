/*
 * Runs a drawing callback under transform feedback and turns the captured corners into a triangle
 * soup that knows each triangle's texture. Since feedback carries only shader outputs, the texture
 * is identified by a marker texel written into it beforehand, which the shader fetches and the
 * readback decodes. A run that overflows the buffer is repeated with a larger one, so the markers
 * have to stay in place until the last run is over. A nonzero program name is what marks the
 * recorder as usable.
 */
#include "tools/mesh_capture/triangle_recorder.h"

#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "tools/mesh_capture/capture_program.h"
#include "tools/mesh_capture/gl_requirements.h"

namespace mesh_capture {
namespace {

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
    // The place in the list + 1 has to fit the red byte, with 0 left unused, so at most 255
    // textures are tagged.
    const std::size_t count = std::min<std::size_t>(textures_.size(), 255);
    saved_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
      // Errors left from earlier calls are drained so that the check below speaks for this read
      // alone.
      while (glGetError() != GL_NO_ERROR) {
      }
      glGetTextureSubImage(textures_[i], 0, 0, 0, 0, 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, 4, saved_[i].data());
      // A texel that cannot be read cannot be put back: that texture is left untagged.
      if (glGetError() != GL_NO_ERROR) {
        unreadable_ = textures_[i];
        // Entry i of saved_ belongs to textures_[i]; cutting the list here makes the destructor
        // write back just the textures already tagged.
        saved_.resize(i);
        break;
      }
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
  // A texture whose texel (0, 0) could not be read and saved (0 when every one was).
  GLuint unreadable() const { return unreadable_; }
  // The texture a recorded tag names, 0 when it is no tag of ours.
  GLuint textureOf(const float tag[4]) const {
    // The shader sees each byte as a fraction of 255, so rounding recovers it: the second
    // texture's red of 2 arrives as about 0.00784, becomes 2 again and selects textures_[1].
    const auto byte = [](float v) { return static_cast<int>(std::lround(v * 255.0f)); };
    const int index = byte(tag[0]);
    if (byte(tag[1]) != kTagGreen || byte(tag[2]) != kTagBlue || index < 1 ||
        static_cast<std::size_t>(index) > saved_.size())
      return 0;
    return textures_[static_cast<std::size_t>(index - 1)];
  }

 private:
  // Held by reference: the caller's list must outlive this object and keep its order, since the
  // tags are positions in it.
  const std::vector<GLuint>& textures_;
  std::vector<std::array<GLubyte, 4>> saved_;
  GLint bound_ = 0;
  GLuint unreadable_ = 0;
};

std::string glErrorText(GLenum e) {
  char text[48];
  std::snprintf(text, sizeof text, "GL error 0x%04X%s", e, e == GL_OUT_OF_MEMORY ? " (out of memory)" : "");
  return text;
}

}  // namespace

TriangleRecorder::TriangleRecorder(RecorderLimits limits) : limits_(limits) {
  if (!glMeetsRecordingNeeds(error_)) return;
  program_ = buildCaptureProgram(error_);
  if (!program_) return;
  glGenBuffers(1, &buffer_);
  glGenQueries(2, queries_);
  // If the first buffer cannot be had, everything is deleted here and program_ goes back to 0, so
  // ready() is false and the destructor does not delete the objects again.
  if (!reserve(std::min(limits_.firstTriangles, limits_.maxTriangles))) {
    glDeleteQueries(2, queries_);
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_);
    program_ = 0;
  }
}

// Makes GL calls, so the context must still be current when a working recorder is destroyed.
TriangleRecorder::~TriangleRecorder() {
  if (!program_) return;
  glDeleteQueries(2, queries_);
  glDeleteBuffers(1, &buffer_);
  glDeleteProgram(program_);
}

// Replaces the buffer's storage and drops what it held, so a recording that did not fit must be
// drawn again afterwards. At 144 bytes each, 131072 triangles ask for 18874368 bytes.
bool TriangleRecorder::reserve(std::size_t triangles) {
  while (glGetError() != GL_NO_ERROR) {
  }
  glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, buffer_);
  glBufferData(GL_TRANSFORM_FEEDBACK_BUFFER,
               static_cast<GLsizeiptr>(triangles * 3 * sizeof(RecordedCorner)), nullptr, GL_STREAM_READ);
  const GLenum e = glGetError();
  glBindBuffer(GL_TRANSFORM_FEEDBACK_BUFFER, 0);
  // A failed glBufferData leaves the buffer empty: recording into it would lose everything.
  capacity_ = e == GL_NO_ERROR ? triangles : 0;
  if (e != GL_NO_ERROR)
    error_ = "cannot make room for " + std::to_string(triangles) + " recorded triangles: " + glErrorText(e);
  return e == GL_NO_ERROR;
}

// True means that GL raised no error, not that everything fitted: the caller must compare
// `written` with `generated` to find out.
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
  // The first query counts the triangles stored and the second those GL produced; they differ when
  // the buffer runs full.
  glBeginQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN, queries_[0]);
  glBeginQuery(GL_PRIMITIVES_GENERATED, queries_[1]);
  // Triangles mode takes strips, fans, quads, quad strips and polygons in a compatibility
  // context; GL splits them into triangles itself.
  glBeginTransformFeedback(GL_TRIANGLES);
  draw();
  glEndTransformFeedback();
  // Drawing lines or points while feedback expects triangles raises GL_INVALID_OPERATION, which
  // shows up here because older errors were cleared before the run.
  const GLenum drawError = glGetError();
  glEndQuery(GL_PRIMITIVES_GENERATED);
  glEndQuery(GL_TRANSFORM_FEEDBACK_PRIMITIVES_WRITTEN);
  glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
  if (!discarding) glDisable(GL_RASTERIZER_DISCARD);
  glUseProgram(static_cast<GLuint>(previousProgram));
  // Asking for GL_QUERY_RESULT waits until GL has finished counting, so both numbers are final.
  glGetQueryObjectuiv(queries_[0], GL_QUERY_RESULT, &written);
  glGetQueryObjectuiv(queries_[1], GL_QUERY_RESULT, &generated);
  if (drawError != GL_NO_ERROR) {
    error_ = glErrorText(drawError) + " while recording: something drawn is not made of triangles";
    return false;
  }
  return true;
}

bool TriangleRecorder::record(const std::function<void()>& draw,
                              const std::vector<GLuint>& textures, TriangleSoup& out) {
  // Emptied first and filled only after a successful mapping, so each failure below returns an
  // empty soup.
  out = {};
  if (!program_) return false;
  GLint activeUnit = GL_TEXTURE0;
  glGetIntegerv(GL_ACTIVE_TEXTURE, &activeUnit);
  // The capture program's sampler is never assigned a unit and so reads unit 0; the tags are bound
  // through the same unit.
  glActiveTexture(GL_TEXTURE0);
  // Must live through all the runs and the decoding below; leaving the function, early or not,
  // writes the saved texels back.
  TextureTags tags(textures);
  if (tags.unreadable() != 0) {
    error_ = "cannot read texel (0, 0) of texture " + std::to_string(tags.unreadable()) + " to tag it";
    glActiveTexture(static_cast<GLenum>(activeUnit));
    return false;
  }
  GLuint written = 0, generated = 0;
  bool ok = recordOnce(draw, written, generated);
  // Triangles GL generated but could not write did not fit: grow the buffer to what GL
  // generated and run again, up to the limit.
  while (ok && generated > written) {
    if (generated > limits_.maxTriangles || capacity_ >= limits_.maxTriangles) {
      error_ = "the drawing has more than " + std::to_string(limits_.maxTriangles) +
               " triangles, the most the recorder takes";
      ok = false;
      break;
    }
    // From a capacity of 131072, a drawing of 150000 triangles gets 262144 (doubling wins), and
    // one of 300000 gets 300001. The cap at maxTriangles comes last, and a buffer already at the
    // cap ends the loop above instead of growing.
    ok = reserve(std::min(std::max<std::size_t>(capacity_ * 2, std::size_t{generated} + 1), limits_.maxTriangles)) &&
         recordOnce(draw, written, generated);
  }
  // A drawing that yields no triangles is a success with an empty soup, and nothing is mapped for
  // it.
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
        // Copied field by field because a recorded corner also carries its tag and is therefore
        // larger than a Vertex.
        Vertex& v = out.corners[i];
        std::memcpy(v.position, corners[i].position, sizeof v.position);
        std::memcpy(v.normal, corners[i].normal, sizeof v.normal);
        std::memcpy(v.texcoord, corners[i].texcoord, sizeof v.texcoord);
        // The bound texture cannot change within a primitive, so the first corner speaks for all
        // three: corner 3 sets the texture of triangle 1, corners 4 and 5 are skipped.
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
