// Builds the trees the exporter is asked for, with the demo's own construction where it asks
// for the demo's trees, and captures what GL draws of them as an exportable model.
#pragma once

#include <string>

#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/treeexport/export_model.h"
#include "tools/treeexport/export_options.h"

namespace tree_export {

// Where the demo puts its trees, in scene units (y up, the floor in y = 0). Exported trees keep
// the demo's turn and scale but stand at x = 0: the static trees are turned from +z up onto +y,
// the fractal trees raised by 2.7 and enlarged three times.
inline constexpr float kStaticTreeX = -5.5f;
inline constexpr float kFractalTreeX = 5.5f;
inline constexpr float kFractalTreeRaise = 2.7f;
inline constexpr float kFractalTreeScale = 3.0f;

// Loads the textures from the current folder and compiles the lists the options need: for
// the demo's trees and the scene the demo's whole construction (OPENGL_CREATELIST), for a
// new tree its own lists (a fractal tree after `index` earlier ones of the same shape, on a
// random sequence no one has drawn from yet). Needs the window's GL context; call once.
void buildTrees(const Options& options);

// Compiles the lists of a tree made from its parameters (Branching or Random) again, the
// textures already loaded: the lists of the last call are deleted first, and a fractal tree is
// built on the random sequence from its start, as in a fresh process. No other lists may be
// made between two calls, since the last call's lists are known by their range of names.
void rebuildTreeLists(const Options& options);

// Issues the GL drawing of what the options choose, in scene coordinates from the current
// model-view matrix, with the textures bound as the demo has them bound.
void drawSubject(const Options& options);

// Records drawSubject with `recorder`: GL's triangles, in scene coordinates. False with `error`
// when the recording failed.
bool recordSubject(mesh_capture::TriangleRecorder& recorder, const Options& options, mesh_capture::TriangleSoup& soup,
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
bool captureModel(mesh_capture::TriangleRecorder& recorder, const Options& options, Model& model,
                  std::string& error);

}  // namespace tree_export
