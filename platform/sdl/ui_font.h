// The font the layer draws its own texts with (the status bar, our own message box), found
// through fontconfig, so that it is found wherever the system keeps its fonts.
#pragma once

#include <string>

namespace platform::sdl {

struct UiFont {
  std::string file;  // empty when there is no usable font
  int faceIndex = 0;  // the face inside a font collection file
};

// DejaVu Sans where fontconfig knows it, else the sans-serif font that fontconfig prefers;
// only outline fonts count, since the text is drawn at any size. Looked up once per run,
// with the configuration fontconfig reads at start (FONTCONFIG_FILE chooses another one).
const UiFont& uiFont();

}  // namespace platform::sdl
