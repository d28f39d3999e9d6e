// Levels of detail of the tree on show: the tree library's chain, built on first need (the
// level switch moved off the tree, or Export LODs) and kept while the tree stays as it is, with
// a drawing of each far level for the view and the rows of the panel's table.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "tools/trees/lods.h"
#include "tools/trees/model_drawing.h"
#include "tools/workshop/workshop.h"

namespace workshop {

// One row of the panel's table of levels.
struct LodRow {
  std::size_t triangles = 0;
  std::string texture;  // the sizes of the textures the level adds to LOD0's, "-" for none
  float takesOver = 1;  // the coverage below which it is shown instead of the level before
};

struct LodLevels {
  trees::TreeParams of;  // the tree the chain was built from
  trees::LodChain chain;
  // LOD1..LOD3 drawn from the chain's models (index 0 stays empty: the view draws the lists).
  std::array<std::unique_ptr<trees::ModelDrawing>, trees::kLodLevels> drawings;
  std::array<LodRow, trees::kLodLevels> rows;
  double buildMs = 0.0;
};

// Something asks for the chain (the switch off level 0, or Export LODs) and the tree on show
// has none.
bool lodsWanted(const State& s);

// The levels' part of a pass, before the view is drawn: a chain of a tree no longer on show is
// dropped and the switch goes back to the tree; a wanted chain is built once the panel has
// said so in the frame before; a requested Export LODs is refused or written.
void updateLods(State& s);

// Draws the level the switch shows, if it is a far one, in the view's matrices; false when the
// view draws the tree's own lists.
bool drawShownLevel(const State& s);

// The panel's part: the level switch, the announcement of a build, and the table of levels.
void lodPanel(State& s);

}  // namespace workshop
