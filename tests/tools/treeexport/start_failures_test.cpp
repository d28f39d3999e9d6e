// The exporter stops with exit code 1, one line naming the cause and no file written when it
// gets no GL window or context, or when a texture the chosen trees are drawn with cannot be
// read; a broken texture the chosen trees do not use is no failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/support/app_data_folder.h"
#include "tests/tools/trees/export_fixture.h"

namespace {

using export_test::TempFolder;

const auto kDemoData = fixtures::appDataFolder();

struct StartCase {
  const char* what;
  const char* driver;       // SDL_VIDEODRIVER for the exporter
  const char* broken;       // texture file cut short, or null
  std::size_t keptBytes;    // how much of it is left
  const char* subject;      // the tree options
  const char* message;      // part of the one line; null where the export must succeed
};

const StartCase kCases[] = {
    {"no GL on the dummy driver", "dummy", nullptr, 0, "--static 0", "cannot make an OpenGL context for the window"},
    {"no such video driver", "nosuch", nullptr, 0, "--static 0", "cannot open a window"},
    {"bark cut to 100 bytes", "offscreen", "corteccia01.bmp", 100, "--static 0", "cannot read the bark texture"},
    {"foliage of 3 bytes", "offscreen", "pino.tga", 3, "--fractal 1", "cannot read the foliage texture"},
    {"floor cut, in the scene", "offscreen", "Floor05.bmp", 100, "--scene", "cannot read the floor texture"},
    {"floor cut, a tree alone", "offscreen", "Floor05.bmp", 100, "--static 0", nullptr},
};

TEST(StartFailures, StopWithCode1AndOneLineAndWriteNothing) {
  const char* before = std::getenv("SDL_VIDEODRIVER");
  const std::string driverBefore = before ? before : "";
  for (const StartCase& c : kCases) {
    SCOPED_TRACE(c.what);
    TempFolder data, out;
    for (const char* name : {"corteccia01.bmp", "Floor05.bmp", "pino.tga"}) {
      std::filesystem::copy_file(kDemoData / name, data.path() / name);
      if (c.broken && std::string(name) == c.broken) std::filesystem::resize_file(data.path() / name, c.keptBytes);
    }
    setenv("SDL_VIDEODRIVER", c.driver, 1);
    std::string stdoutText, err;
    const int code = export_test::runExporter(std::string(c.subject) + " --data " + data.path().string() +
                                                  " --out " + (out.path() / "t.obj").string(),
                                              stdoutText, err);
    setenv("SDL_VIDEODRIVER", driverBefore.c_str(), 1);
    if (!c.message) {
      EXPECT_EQ(code, 0) << err;
      EXPECT_TRUE(std::filesystem::exists(out.path() / "t.obj"));
      continue;
    }
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err.rfind(std::string("treeexport: ") + c.message, 0), 0u) << err;
    if (c.broken) {
      EXPECT_NE(err.find(c.broken), std::string::npos) << err;
    }
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(stdoutText.empty()) << stdoutText;
    EXPECT_TRUE(std::filesystem::is_empty(out.path()));
  }
}

}  // namespace
