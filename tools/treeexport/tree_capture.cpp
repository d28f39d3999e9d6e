#include "tools/treeexport/tree_capture.h"

#include "app/demo.h"
#include "tools/mesh_capture/zero_area.h"
#include "tools/treeexport/alpha_cutoff.h"

namespace tree_export {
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

Material materialFor(GLuint texture, float alphaReference) {
  Material m;
  m.name = materialNameOf(texture);
  m.hasImage = m.name != "untextured" && mesh_capture::readTexture(texture, m.image);
  if (m.name == "foliage") {
    // Leaves are drawn alpha-tested and lit on both sides by the framework.
    m.alphaMask = true;
    m.alphaCutoff = maskCutoffForAlphaGreater(alphaReference);
    m.doubleSided = true;
  }
  return m;
}

// The framework's alpha-test reference, as GL holds it once the sprite mode is set.
float spriteAlphaReference() {
  GLfloat reference = 0.0f;
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
  SETGLSPRITE();
  glGetFloatv(GL_ALPHA_TEST_REF, &reference);
  glPopAttrib();
  return reference;
}

}  // namespace

void buildTrees(const Options& o) {
  switch (o.subject) {
    case Subject::Static:
    case Subject::Fractal:
    case Subject::Scene:
      OPENGL_CREATELIST();
      return;
    case Subject::Branching:
    case Subject::Random:
      OPENGL_TEXTURE();
      rebuildTreeLists(o);
      return;
  }
}

void rebuildTreeLists(const Options& o) {
  if (gListCount != 0) glDeleteLists(gFirstList, gListCount);
  const GLuint first = nextFreeListName();
  if (o.subject == Subject::Branching) {
    const BranchingShape& b = o.branching;
    TREELEAF(gCrown, b.angle, b.pieces, b.cardSize, b.height, b.length);
    TREE(gWood, b.angle, kConeSegments, b.pieces, b.radius, b.height, b.length);
  } else if (o.subject == Subject::Random) {
    // The sequence starts again from its seed, and the earlier trees move it on exactly as
    // far as they would in a program that built them first.
    RANDSEED = 0;
    for (int i = 0; i <= o.random.index; ++i)
      TREEFRACTAL3D(gFractal, CHIOMA, TEXALBERO, TEXFOGLIE, o.random.quality, o.random.levels);
  }
  gFirstList = first;
  gListCount = nextFreeListName() - first;
}

void drawSubject(const Options& o) {
  switch (o.subject) {
    case Subject::Static:
      drawStanding(CHIOMA1[o.staticIndex], ALBERO1[o.staticIndex]);
      return;
    case Subject::Fractal:
      drawFractal(ALBERO[o.fractalIndex]);
      return;
    case Subject::Branching:
      drawStanding(gCrown, gWood);
      return;
    case Subject::Random:
      drawFractal(gFractal);
      return;
    case Subject::Scene:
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

const char* materialNameOf(GLuint texture) {
  if (texture == 0) return "untextured";
  if (texture == TEXTURETGA2[demo::kFoliageSlot].TEXID) return "foliage";
  if (texture == TEXTUREID2[demo::kBarkSlot]) return "bark";
  if (texture == TEXTUREID2[demo::kFloorSlot]) return "floor";
  return "untextured";
}

bool recordSubject(mesh_capture::TriangleRecorder& recorder, const Options& o, mesh_capture::TriangleSoup& soup,
                   std::string& error) {
  soup = {};
  if (!recorder.ready()) {
    error = recorder.error();
    return false;
  }
  // Only textures with an image can be told apart; one without draws as untextured.
  std::vector<GLuint> textures;
  for (const GLuint texture : {TEXTUREID2[demo::kBarkSlot], TEXTUREID2[demo::kFloorSlot],
                               TEXTURETGA2[demo::kFoliageSlot].TEXID})
    if (mesh_capture::hasImage(texture)) textures.push_back(texture);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  const bool ok = recorder.record([&] { drawSubject(o); }, textures, soup);
  glPopMatrix();
  if (!ok) error = recorder.error();
  return ok;
}

void weldRecording(mesh_capture::TriangleSoup& soup, Model& model) {
  model = {};
  model.zeroAreaTriangles = mesh_capture::dropZeroAreaTriangles(soup);
  model.parts = mesh_capture::weldByTexture(soup);
}

bool captureModel(mesh_capture::TriangleRecorder& recorder, const Options& o, Model& model,
                  std::string& error) {
  model = {};
  mesh_capture::TriangleSoup soup;
  if (!recordSubject(recorder, o, soup, error)) return false;
  weldRecording(soup, model);
  const float reference = spriteAlphaReference();
  for (const auto& part : model.parts) model.materials.push_back(materialFor(part.texture, reference));
  return true;
}

}  // namespace tree_export
