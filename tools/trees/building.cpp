#include "tools/trees/building.h"

#include "app/demo.h"

namespace trees {
namespace {

// The lists of a tree made from its parameters (the demo's own trees are in its globals).
GLuint gCrown = 0;
GLuint gWood = 0;
GLuint gFractal = 0;
// Every list the last rebuild compiled: the generators reserve their lists one after another
// from the lowest free name, so they fill the names from gFirstList on.
GLuint gFirstList = 0;
GLuint gListCount = 0;

// The name the next list will get.
GLuint nextFreeListName() {
  const GLuint name = glGenLists(1);
  glDeleteLists(name, 1);
  return name;
}

constexpr std::int32_t kConeSegments = demo::kConeSegments;

// The demo's frame stands the static trees' +z axis up onto +y and draws the crown first.
void drawStanding(GLuint crown, GLuint wood) {
  glPushMatrix();
  glRotatef(90.0f, -1.0f, 0.0f, 0.0f);
  TEXFOGLIE();
  glCallList(crown);
  TEXALBERO();
  glCallList(wood);
  glPopMatrix();
}

// The fractal tree's list binds the leaf and bark textures itself but draws its trunk with
// what is bound when it is called: in the demo's frame that is the bark.
void drawFractal(GLuint list) {
  glPushMatrix();
  glTranslatef(0.0f, kFractalTreeRaise, 0.0f);
  glScalef(kFractalTreeScale, kFractalTreeScale, kFractalTreeScale);
  TEXALBERO();
  glCallList(list);
  glPopMatrix();
}

// The demo's floor: 20 by 20 in y = 0, its texture repeated twice each way.
void drawFloor() {
  TEXTURESELECTID(demo::kFloorSlot);
  QUAD2(-10.0f, 0.0f, -10.0f, 10.0f, 0.0f, -10.0f, -10.0f, 0.0f, 10.0f, 10.0f, 0.0f, 10.0f);
}

}  // namespace

void buildTrees(const Subject& o) {
  switch (o.choice) {
    case Choice::Static:
    case Choice::Fractal:
    case Choice::Scene:
      OPENGL_CREATELIST();
      return;
    case Choice::Branching:
    case Choice::Random:
      OPENGL_TEXTURE();
      rebuildTreeLists(o);
      return;
  }
}

int segmentsOf(const Subject& o) {
  return o.choice == Choice::Random ? o.random.quality : kConeSegments;
}

void rebuildTreeLists(const Subject& o, int segments) {
  const std::int32_t around = segments > 0 ? segments : segmentsOf(o);
  if (gListCount != 0) glDeleteLists(gFirstList, gListCount);
  const GLuint first = nextFreeListName();
  if (o.choice == Choice::Branching) {
    const BranchingShape& b = o.branching;
    TREELEAF(gCrown, b.angle, b.pieces, b.cardSize, b.height, b.length);
    TREE(gWood, b.angle, around, b.pieces, b.radius, b.height, b.length);
  } else if (o.choice == Choice::Random) {
    // The sequence starts again from its seed, and the earlier trees move it on exactly as
    // far as they would in a program that built them first.
    RANDSEED = 0;
    for (int i = 0; i <= o.random.index; ++i)
      TREEFRACTAL3D(gFractal, CHIOMA, TEXALBERO, TEXFOGLIE, around, o.random.levels);
  }
  gFirstList = first;
  gListCount = nextFreeListName() - first;
}

void drawSubject(const Subject& o) {
  switch (o.choice) {
    case Choice::Static:
      drawStanding(CHIOMA1[o.staticIndex], ALBERO1[o.staticIndex]);
      return;
    case Choice::Fractal:
      drawFractal(ALBERO[o.fractalIndex]);
      return;
    case Choice::Branching:
      drawStanding(gCrown, gWood);
      return;
    case Choice::Random:
      drawFractal(gFractal);
      return;
    case Choice::Scene:
      drawFloor();
      glPushMatrix();
      glTranslatef(kStaticTreeX, 0.0f, 0.0f);
      drawStanding(CHIOMA1[o.staticIndex], ALBERO1[o.staticIndex]);
      glPopMatrix();
      glPushMatrix();
      glTranslatef(kFractalTreeX, 0.0f, 0.0f);
      drawFractal(ALBERO[o.fractalIndex]);
      glPopMatrix();
      return;
  }
}

}  // namespace trees
