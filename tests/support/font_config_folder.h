// A fontconfig configuration of a test's own, in a temporary folder: it knows only the font
// files the test puts there, and keeps its cache there too. Chosen for the process with
// FONTCONFIG_FILE, which fontconfig reads once, so a test uses it in a fresh process.
#pragma once

#include <string>

namespace fixtures {

// Where Debian's fonts-dejavu-core puts DejaVu Sans (scripts/install-deps installs it).
constexpr const char* kDebianDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class FontConfigFolder {
 public:
  FontConfigFolder();
  ~FontConfigFolder();
  FontConfigFolder(const FontConfigFolder&) = delete;
  FontConfigFolder& operator=(const FontConfigFolder&) = delete;

  // Copies the font file into a folder of the configuration, under `folder` inside it;
  // returns the copy's path, or an empty string when the copy failed.
  std::string addFont(const std::string& fontFile, const std::string& folder);
  // Sets FONTCONFIG_FILE to this configuration.
  void use() const;

 private:
  std::string root_;
};

}  // namespace fixtures
