// lod_picture: one of the demo's trees built into its four levels of detail (as treeexport
// --lods builds them) and drawn side by side, LOD0 to LOD3 from left to right, each level
// framed alike and lit alike, into a PNG.
//   lod_picture (--static N | --fractal N) [--data DIR] --out FILE.png
#include <cstdio>
#include <cstdlib>
#include <string>

#include "framework/framework.h"
#include "tools/image_writer/image_writer.h"
#include "tools/trees/gl_window.h"
#include "tools/trees/lods.h"
#include "tools/trees/model_drawing.h"
#include "tools/trees/offscreen.h"
#include "tools/trees/silhouette.h"
#include "tools/trees/textures.h"

namespace {

constexpr int kPanel = 400;  // pixels on a side of each level's picture

int fail(const std::string& message) {
  std::fprintf(stderr, "lod_picture: %s\n", message.c_str());
  return 2;
}

bool parseIndex(const char* text, int last, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (*text == '\0' || *end != '\0' || v < 0 || v > last) return false;
  out = static_cast<int>(v);
  return true;
}

// The levels drawn lit, each in its panel, from a little above and to the side.
std::vector<std::uint8_t> drawLevels(const trees::LodChain& chain) {
  trees::OffscreenTarget target(kPanel * trees::kLodLevels, kPanel);
  if (!target.ready()) return {};
  const trees::Bounds frame = trees::boundsOf(chain.levels[0].model);
  glClearColor(0.78f, 0.86f, 0.94f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  const GLfloat white[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  const GLfloat ambient[4] = {0.35f, 0.35f, 0.35f, 1.0f};
  for (int k = 0; k < trees::kLodLevels; ++k) {
    glViewport(k * kPanel, 0, kPanel, kPanel);
    trees::loadViewMatrices(frame, {30.0f, 10.0f});
    const GLfloat sun[4] = {0.5f, 1.0f, 0.8f, 0.0f};  // in the scene, from above and in front
    glEnable(GL_LIGHT0);
    glLightfv(GL_LIGHT0, GL_POSITION, sun);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    trees::ModelDrawing(chain.levels[k].model).draw(true);
  }
  auto rgba = target.readRgba();
  // PNG rows run from the top.
  const std::size_t row = static_cast<std::size_t>(kPanel) * trees::kLodLevels * 4;
  for (int y = 0; y < kPanel / 2; ++y)
    std::swap_ranges(rgba.begin() + static_cast<std::ptrdiff_t>(y * row), rgba.begin() + static_cast<std::ptrdiff_t>((y + 1) * row),
                     rgba.begin() + static_cast<std::ptrdiff_t>((kPanel - 1 - y) * row));
  return rgba;
}

}  // namespace

int main(int argc, char** argv) {
  trees::Subject subject;
  subject.choice = trees::Choice::Fractal;
  std::string dataDir = LOD_PICTURE_DATA_DIR, out;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (i + 1 >= argc) return fail("missing value after " + flag);
    const char* value = argv[++i];
    if (flag == "--static" && parseIndex(value, 2, subject.staticIndex)) subject.choice = trees::Choice::Static;
    else if (flag == "--fractal" && parseIndex(value, 4, subject.fractalIndex)) subject.choice = trees::Choice::Fractal;
    else if (flag == "--data") dataDir = value;
    else if (flag == "--out") out = value;
    else return fail("bad option " + flag + " " + value);
  }
  if (out.empty()) return fail("usage: lod_picture (--static N | --fractal N) [--data DIR] --out FILE.png");
  std::string error;
  if (!trees::findTextureFiles(dataDir, error)) return fail(error);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  if (!trees::openGlWindow(error) || !trees::loadTexturesAndTrees(subject, dataDir, error) ||
      !trees::checkTextures(subject, error))
    return fail(error);
  std::vector<std::uint8_t> rgba;
  {
    mesh_capture::TriangleRecorder recorder;
    trees::LodChain chain;
    if (!trees::buildLods(recorder, subject, chain, error)) return fail(error);
    rgba = drawLevels(chain);
    for (int k = 0; k < trees::kLodLevels; ++k)
      std::printf("LOD%d: %zu triangles\n", k, chain.levels[k].model.triangleCount());
  }
  DELETEOGLWINDOW();
  if (rgba.empty()) return fail("GL cannot draw off screen");
  if (!image_writer::writeFile(out, image_writer::encodePng(kPanel * trees::kLodLevels, kPanel, 4, rgba.data())))
    return fail("cannot write " + out);
  std::printf("lod_picture: wrote %s\n", out.c_str());
  return 0;
}
