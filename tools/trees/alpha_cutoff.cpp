#include "tools/trees/alpha_cutoff.h"

namespace trees {

float maskCutoffForAlphaGreater(float reference) {
  // GL turns an 8-bit alpha into the float a / 255 and compares it with the float reference.
  int kept = 0;
  while (kept <= 255 && static_cast<float>(kept) / 255.0f <= reference) ++kept;
  if (kept == 0) return 0.0f;
  return (static_cast<float>(kept) - 0.5f) / 255.0f;
}

}  // namespace trees
