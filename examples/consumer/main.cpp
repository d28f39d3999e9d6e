// A minimal host program of the framework: one GL window in which a fractal tree from the
// framework's generator turns slowly; a left drag turns it further, a right drag moves it,
// and Escape or closing the window ends the program.
//
//   tree_window [--frames N]
//
// With --frames the program stops by itself after N frames and tells how many pixels of the
// last one the tree covers (a quick check that drawing works, e.g. on a headless display).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/framework.h"

namespace {

// Materials the tree generator records into its lists: bark brown and leaf green.
void material(GLfloat r, GLfloat g, GLfloat b) {
  const GLfloat colour[] = {r, g, b, 1.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
}
void barkMaterial() { material(0.45f, 0.3f, 0.15f); }
void leafMaterial() { material(0.2f, 0.65f, 0.2f); }

// One leaf: a small card in the plane y = 0.
void leaf() {
  glBegin(GL_QUADS);
  glNormal3f(0.0f, -1.0f, 0.0f);
  glVertex3f(-0.2f, 0.0f, 0.0f);
  glVertex3f(0.2f, 0.0f, 0.0f);
  glVertex3f(0.2f, 0.0f, -0.5f);
  glVertex3f(-0.2f, 0.0f, -0.5f);
  glEnd();
}

// Pixels of the back buffer's client area that are not the black of the clear.
long coveredPixels() {
  RECT client{};
  GetClientRect(HWINDOW, &client);
  const int w = client.right - client.left, h = client.bottom - client.top;
  if (w <= 0 || h <= 0) return 0;
  std::vector<GLubyte> rgb(static_cast<std::size_t>(w) * h * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
  long covered = 0;
  for (std::size_t i = 0; i < rgb.size(); i += 3) covered += (rgb[i] | rgb[i + 1] | rgb[i + 2]) != 0;
  return covered;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = -1;  // until Escape
  if (argc == 3 && std::strcmp(argv[1], "--frames") == 0) {
    char* end = nullptr;
    frames = std::strtol(argv[2], &end, 10);
    if (*end != '\0' || frames < 1) frames = 0;
  } else if (argc != 1) {
    frames = 0;
  }
  if (frames == 0) {
    std::fprintf(stderr, "usage: tree_window [--frames N]   (N >= 1)\n");
    return 2;
  }

  OGLWINDOWSETTING(ARROW, nullptr, GENERIC, nullptr);
  CREATEOGLWINDOW("Albero", 640, 480, 32, false);  // a failure ends the program with a message
  OPENGL_INIT(100.0, 0.0, 0.0, 0.0, 0.0);
  SETGLLIGHT(GL_LIGHT0, 0.0f, 10.0f, 10.0f, 0.0f);

  GLuint tree = 0;
  TREEFRACTAL3D(tree, leaf, barkMaterial, leafMaterial, 8, 4);

  long covered = 0;
  for (long frame = 0; ACTIVE && frame != frames; ++frame) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SETGLMSG();
    glLoadIdentity();
    glTranslatef(0.0f, -1.0f, -5.5f);
    SETGLMOUSEMOVE(GL_M0, 2);
    glRotatef(static_cast<float>(frame % 720) * 0.5f, 0.0f, 1.0f, 0.0f);
    glCallList(tree);
    if (frame + 1 == frames) covered = coveredPixels();
    SwapBuffers(DCWINDOW);
  }
  DELETEOGLWINDOW();
  if (frames > 0) std::printf("tree_window: %ld frames, the tree covers %ld pixels\n", frames, covered);
  return 0;
}
