// The farthest level of detail: the tree drawn with GL from a few directions around it into
// one picture with alpha, shown on vertical quads that cross at the tree's axis. Each quad
// faces one of the directions and carries what the tree shows from there, cut out by a MASK
// material, so from any side the quad facing the viewer draws the tree's own outline.
#pragma once

#include <string>

#include "tools/trees/model.h"

namespace trees {

// Quads (two triangles each) and the pixels of one direction's picture in the atlas: eight
// directions 22.5 degrees apart (16 triangles), in a 2 by 4 atlas. A picture spans the tree's
// width from every side, and the demo's trees span about 60 to 100 pixels where the impostor
// takes over on a screen 1 080 rows high, so 96 texels across show it there about as sharp as
// the screen does; more would only make the texture dearer to encode and to load.
inline constexpr int kImpostorQuads = 8;
inline constexpr int kImpostorCellPixels = 96;

// The impostor of `model`: one part of kImpostorQuads quads with an "impostor" material whose
// image is drawn here from the model with GL off screen (needs a current context). False with
// `error` when the model is empty or GL cannot draw off screen.
bool makeImpostor(const Model& model, Model& impostor, std::string& error,
                  int cellPixels = kImpostorCellPixels);

}  // namespace trees
