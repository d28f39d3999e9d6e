#include "platform/sdl/ui_font.h"

#include <fontconfig/fontconfig.h>

namespace platform::sdl {
namespace {

bool hasFamily(FcPattern* font, const char* family) {
  FcChar8* name = nullptr;
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(family)) == 0) return true;
  }
  return false;
}

// fontconfig's best match for the family, in its regular face; nothing when that match is
// no outline font, or (with `exactFamily`) belongs to another family: fontconfig always
// answers with its closest font, even one of a very different kind.
UiFont bestMatch(FcConfig* config, const char* family, bool exactFamily) {
  UiFont found;
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return found;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(config, pattern, &result);
  FcPatternDestroy(pattern);
  if (!font) return found;
  FcBool outline = FcFalse;
  FcChar8* file = nullptr;
  int index = 0;
  if (FcPatternGetBool(font, FC_OUTLINE, 0, &outline) == FcResultMatch && outline &&
      FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch && file && *file &&
      (!exactFamily || hasFamily(font, family))) {
    found.file = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) found.faceIndex = index;
  }
  FcPatternDestroy(font);
  return found;
}

UiFont lookUp() {
  // A configuration of our own, released again: nothing of fontconfig stays behind.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  UiFont font = bestMatch(config, "DejaVu Sans", true);
  if (font.file.empty()) font = bestMatch(config, "sans-serif", false);
  FcConfigDestroy(config);
  return font;
}

}  // namespace

const UiFont& uiFont() {
  static const UiFont font = lookUp();
  return font;
}

}  // namespace platform::sdl
