// Fewer, larger leaf cards for a far level of detail. The foliage of a captured model is a
// set of small textured cards. They are merged into clusters pairwise, the cheapest merge
// first, until the card budget is met: a merge costs how far the corners would lie off one
// common plane plus how far apart the two clusters are, so near, nearly coplanar cards merge
// first. Each cluster is replaced by one card in its members' mean plane that spans every
// corner of its members. Each replacement card shows its own cell of a new leaf texture: its
// members laid flat onto its plane and drawn there with GL, cut out by the leaf texture's
// alpha. Seen face on, a replacement therefore covers exactly what its members
// cover, and since the members face nearly its way, it covers about the same from every
// other side too: the crown keeps its extent and its coverage.
#pragma once

#include <cstddef>
#include <string>

#include "tools/trees/model.h"

namespace trees {

struct LeafReduction {
  std::size_t cardsBefore = 0;
  std::size_t cardsAfter = 0;
};

// Pixels on a side of one replacement card's cell in the new leaf texture.
inline constexpr int kLeafCellPixels = 32;

// `reduced` is the model with its "foliage" part's cards replaced by at most `maxCards`
// cards (two triangles each) where it has more, and that part's material given the new
// texture; the other parts and materials are kept. Needs a current GL context. False with
// `error` when GL cannot draw the texture off screen.
bool reduceLeafCards(const Model& model, std::size_t maxCards, Model& reduced, std::string& error,
                     LeafReduction* summary = nullptr);

}  // namespace trees
