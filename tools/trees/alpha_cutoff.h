// The glTF alpha cut-off that keeps exactly the texels GL's alpha test keeps.
#pragma once

namespace trees {

// GL's test GL_GREATER `reference` keeps a fragment whose alpha is above the reference, while
// glTF's MASK mode keeps alpha at or above its cut-off. With 8-bit texture alpha (a / 255) the
// two agree on every texel when the cut-off lies halfway between the largest alpha GL drops
// and the smallest it keeps: for the framework's 0.4, between 102/255 (which equals 0.4 and is
// dropped) and 103/255, that is 102.5/255. Never below 0; above 1 when GL keeps no alpha.
float maskCutoffForAlphaGreater(float reference);

}  // namespace trees
