// The recorder's buffer grows as far as its limit and no further, and a buffer GL cannot
// make is a clear failure rather than a recording that never ends. The limits are set small
// (or absurdly large) through the recorder's limits.
#include <gtest/gtest.h>

#include "tests/tools/trees/export_fixture.h"
#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/capture.h"

namespace {

class RecorderLimits : public DemoWindowTest {};

bool captureWith(mesh_capture::RecorderLimits limits, trees::Model& model, std::string& error) {
  mesh_capture::TriangleRecorder recorder(limits);
  return trees::captureModel(recorder, export_test::staticTree(0), model, error);
}

TEST_F(RecorderLimits, BufferGrowsToTheDrawingWithinTheLimit) {
  trees::Model small, usual;
  std::string error;
  ASSERT_TRUE(captureWith({64, 1 << 23}, small, error)) << error;
  usual = export_test::capture(export_test::staticTree(0));
  EXPECT_EQ(small.triangleCount(), usual.triangleCount());
  EXPECT_EQ(small.vertexCount(), usual.vertexCount());
}

TEST_F(RecorderLimits, DrawingAboveTheLimitFailsWithItsReason) {
  // Static tree 0 draws 10 122 + 216 triangles.
  trees::Model model;
  std::string error;
  EXPECT_FALSE(captureWith({64, 10'000}, model, error));
  EXPECT_NE(error.find("more than 10000 triangles"), std::string::npos) << error;
  EXPECT_TRUE(captureWith({64, 10'338}, model, error)) << error;
}

TEST_F(RecorderLimits, BufferGlCannotMakeIsRefused) {
  // 2^40 triangles are 158 TB, more than the address space.
  mesh_capture::TriangleRecorder recorder({std::size_t{1} << 40, std::size_t{1} << 41});
  EXPECT_FALSE(recorder.ready());
  EXPECT_NE(recorder.error().find("cannot make room for 1099511627776 recorded triangles: GL error 0x0505 (out of memory)"),
            std::string::npos)
      << recorder.error();
  trees::Model model;
  std::string error;
  EXPECT_FALSE(trees::captureModel(recorder, export_test::staticTree(0), model, error));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

}  // namespace
