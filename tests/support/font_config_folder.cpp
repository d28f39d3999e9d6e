/*
 * Builds a fontconfig setup on disk and tears it down again. The constructor makes the folder and
 * writes fonts.conf, addFont fills the fonts directory which that configuration names, and use
 * must run before fontconfig first loads its configuration. The destructor deletes the tree, so
 * paths returned by addFont die with the object.
 */
#include "tests/support/font_config_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fixtures {

namespace fs = std::filesystem;

FontConfigFolder::FontConfigFolder() {
  std::string name = (fs::temp_directory_path() / "fontconfig-test-XXXXXX").string();
  if (mkdtemp(name.data())) root_ = name;
  fs::create_directories(root_ + "/fonts");
  std::ofstream config(root_ + "/fonts.conf");
  config << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
         << "<fontconfig>\n  <dir>" << root_ << "/fonts</dir>\n  <cachedir>" << root_ << "/cache</cachedir>\n"
         << "</fontconfig>\n";
}

FontConfigFolder::~FontConfigFolder() {
  std::error_code ignored;
  if (!root_.empty()) fs::remove_all(root_, ignored);
}

std::string FontConfigFolder::addFont(const std::string& fontFile, const std::string& folder) {
  const fs::path target = fs::path(root_) / "fonts" / folder / fs::path(fontFile).filename();
  std::error_code error;
  fs::create_directories(target.parent_path(), error);
  // copy_file without an overwrite option fails on an existing target, so adding the same file
  // name twice to one folder returns an empty string.
  if (error || !fs::copy_file(fontFile, target, error) || error) return {};
  return target.string();
}

void FontConfigFolder::use() const { setenv("FONTCONFIG_FILE", (root_ + "/fonts.conf").c_str(), 1); }

}  // namespace fixtures
