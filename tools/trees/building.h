// Building the display lists of what a subject chooses, with the demo's own construction for
// the demo's trees, and drawing them as the demo's frame draws them.
#pragma once

#include "framework/framework.h"
#include "tools/trees/subject.h"

namespace trees {

// Where the demo puts its trees, in scene units (y up, the floor in y = 0). Trees drawn alone
// keep the demo's turn and scale but stand at x = 0: the static trees are turned from +z up
// onto +y, the fractal trees raised by 2.7 and enlarged three times.
inline constexpr float kStaticTreeX = -5.5f;
inline constexpr float kFractalTreeX = 5.5f;
inline constexpr float kFractalTreeRaise = 2.7f;
inline constexpr float kFractalTreeScale = 3.0f;

// Loads the textures from the current folder and compiles the lists the subject needs: for
// the demo's trees and the scene the demo's whole construction (OPENGL_CREATELIST), for a
// tree made from parameters its own lists (a random tree after `index` earlier ones of the
// same shape, on a random sequence no one has drawn from yet). Needs a current GL context;
// call once.
void buildTrees(const Subject& subject);

// Compiles the lists of a tree made from its parameters (Branching or Random) again, the
// textures already loaded: the lists of the last call are deleted first, and a random tree is
// built on the random sequence from its start, as in a fresh process. No other lists may be
// made between two calls, since the last call's lists are known by their range of names.
// `segments` above 0 replaces the number of segments around every branch (the branching
// kind's cone segments, the random kind's quality); the random kind draws its turns and tilts
// independently of it, so every segment count gives the same skeleton. 0 keeps the subject's
// own count, and the lists are then exactly those of the plain call.
void rebuildTreeLists(const Subject& subject, int segments = 0);

// The segments around a branch of a tree made from its parameters (Branching or Random).
int segmentsOf(const Subject& subject);

// Issues the GL drawing of what the subject chooses, in scene coordinates from the current
// model-view matrix, with the textures bound as the demo has them bound.
void drawSubject(const Subject& subject);

}  // namespace trees
