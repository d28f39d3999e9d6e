// Capturing what GL draws of a subject as an exportable model: GL's own triangles recorded,
// welded into one part per texture, each with the material made for its texture.
#pragma once

#include <string>

#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/model.h"
#include "tools/trees/subject.h"

namespace trees {

// Records drawSubject with `recorder`: GL's triangles, in scene coordinates. False with `error`
// when the recording failed.
bool recordSubject(mesh_capture::TriangleRecorder& recorder, const Subject& subject, mesh_capture::TriangleSoup& soup,
                   std::string& error);

// The parts of the model from a recording: the triangles of zero area left out (counted in
// the model), the rest welded into one part per texture. No materials: this touches no GL
// state, so it may run on another thread while GL draws.
void weldRecording(mesh_capture::TriangleSoup& soup, Model& model);

// The name of the material of the texture a part was drawn with: "bark", "floor", "foliage" or
// "untextured".
const char* materialNameOf(GLuint texture);

// Records drawSubject with `recorder` and makes the model: one part per texture, each with
// its material, without the triangles of zero area (counted in the model). False with `error`
// when the recording failed.
bool captureModel(mesh_capture::TriangleRecorder& recorder, const Subject& subject, Model& model,
                  std::string& error);

}  // namespace trees
