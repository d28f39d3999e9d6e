// The exporter checks at start that GL has what the recording uses: a context of GL 4.4
// without ARB_get_texture_sub_image is refused with exit code 1 and a line naming what is
// missing, and nothing is written; with the extension it is enough. Mesa's overrides make
// those contexts.
#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/tools/trees/export_fixture.h"

namespace {

using export_test::TempFolder;

// Sets an environment variable for the programs this test starts, and takes it away again.
class ScopedVariable {
 public:
  ScopedVariable(const char* name, const char* value) : name_(name) { setenv(name, value, 1); }
  ~ScopedVariable() { unsetenv(name_); }

 private:
  const char* name_;
};

TEST(GlRequirements, ContextWithoutGetTextureSubImageIsRefused) {
  TempFolder folder;
  const auto file = folder.path() / "t.glb";
  std::string out, err;
  {
    ScopedVariable version("MESA_GL_VERSION_OVERRIDE", "4.4COMPAT");
    ScopedVariable extensions("MESA_EXTENSION_OVERRIDE", "-GL_ARB_get_texture_sub_image");
    EXPECT_EQ(export_test::runExporter("--static 0 --out " + file.string(), out, err), 1);
  }
  EXPECT_NE(err.find("treeexport: recording needs OpenGL 4.5, or OpenGL 3.0 with ARB_get_texture_sub_image; "
                     "this context is OpenGL 4.4"),
            std::string::npos)
      << err;
  EXPECT_EQ(out.find("wrote"), std::string::npos) << out;  // Mesa says on its own that it keeps the entry point
  EXPECT_FALSE(std::filesystem::exists(file));

  ScopedVariable version("MESA_GL_VERSION_OVERRIDE", "4.4COMPAT");
  EXPECT_EQ(export_test::runExporter("--static 0 --out " + file.string(), out, err), 0) << err;
  EXPECT_TRUE(std::filesystem::exists(file));
}

}  // namespace
