// The GLSL program that the triangle recorder runs while GL executes the drawing it records.
#pragma once

#include <GL/gl.h>

#include <string>

namespace mesh_capture {

// What one recorded corner holds, in the order transform feedback writes it (interleaved).
struct RecordedCorner {
  float position[3];
  float normal[3];
  float texcoord[2];
  float tag[4];  // texel (0, 0) of level 0 of the texture bound on unit 0
};

// Compiles and links the recording program (a compatibility-profile vertex shader that reads
// the fixed-function attributes and matrices) with its transform feedback outputs. Returns 0
// and fills `error` when GL refuses it.
GLuint buildCaptureProgram(std::string& error);

}  // namespace mesh_capture
