// Records what GL draws as triangles, with transform feedback on a compatibility-profile
// context: GL itself breaks every strip, fan, quad and polygon into triangles in its own
// winding, before clipping and culling, and hands each corner to the recording program.
#pragma once

#include <GL/gl.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "tools/mesh_capture/mesh.h"

namespace mesh_capture {

// How much the recorder's buffer holds at first, and how far it may grow. Each triangle
// takes 144 bytes of it, so the limit is 1.2 GB.
struct RecorderLimits {
  std::size_t firstTriangles = std::size_t{1} << 17;
  std::size_t maxTriangles = std::size_t{1} << 23;
};

class TriangleRecorder {
 public:
  // Builds the recording program and its buffer; needs what glMeetsRecordingNeeds checks
  // (gl_requirements.h). ready() tells whether that worked, error() why not.
  explicit TriangleRecorder(RecorderLimits limits = {});
  ~TriangleRecorder();
  TriangleRecorder(const TriangleRecorder&) = delete;
  TriangleRecorder& operator=(const TriangleRecorder&) = delete;

  bool ready() const { return program_ != 0; }
  const std::string& error() const { return error_; }

  // Runs `draw` with the recording program in place of fixed function and the rasterizer
  // off, and returns its triangles in `out`. Each triangle is told which of `textures` was
  // bound on unit 0 while it was drawn (0 for any other). `draw` may run more than once (when
  // the buffer must grow), so it must draw the same each time. False, with error(), when GL
  // reported an error during the draw (something it drew could not be recorded as
  // triangles), when the drawing has more triangles than the limit, or when GL cannot make
  // the buffer that large. The GL state the recording touches is put back.
  bool record(const std::function<void()>& draw, const std::vector<GLuint>& textures,
              TriangleSoup& out);

 private:
  bool recordOnce(const std::function<void()>& draw, GLuint& written, GLuint& generated);
  bool reserve(std::size_t triangles);

  GLuint program_ = 0;
  GLuint buffer_ = 0;
  GLuint queries_[2] = {0, 0};
  RecorderLimits limits_;
  std::size_t capacity_ = 0;  // triangles the buffer holds
  std::string error_;
};

}  // namespace mesh_capture
