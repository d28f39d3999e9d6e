/*
 * Turns the GL drawing of a subject into a model: its triangles are recorded, welded by texture,
 * and each part's texture is then read back as a material. Recording and reading back need the GL
 * context and the framework's textures already loaded, while the weld between them works on plain
 * data.
 */
#include "tools/trees/capture.h"

#include "app/demo.h"
#include "tools/mesh_capture/zero_area.h"
#include "tools/trees/alpha_cutoff.h"
#include "tools/trees/building.h"

namespace trees {
namespace {

Material materialFor(GLuint texture, float alphaReference) {
  Material m;
  m.name = materialNameOf(texture);
  // A failed read leaves hasImage false, and the GLB writer then gives the material no texture.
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
  // These two groups hold the alpha test's reference and switch, so the reference must be read
  // before the pop restores them.
  glPushAttrib(GL_COLOR_BUFFER_BIT | GL_ENABLE_BIT);
  SETGLSPRITE();
  glGetFloatv(GL_ALPHA_TEST_REF, &reference);
  glPopAttrib();
  return reference;
}

}  // namespace

const char* materialNameOf(GLuint texture) {
  // Tested first, since a slot holding 0 would otherwise match.
  if (texture == 0) return "untextured";
  if (texture == TEXTURETGA2[demo::kFoliageSlot].TEXID) return "foliage";
  if (texture == TEXTUREID2[demo::kBarkSlot]) return "bark";
  if (texture == TEXTUREID2[demo::kFloorSlot]) return "floor";
  return "untextured";
}

bool recordSubject(mesh_capture::TriangleRecorder& recorder, const Subject& o, mesh_capture::TriangleSoup& soup,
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
  // drawSubject multiplies onto the current matrix, so starting from identity gives scene
  // coordinates.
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

bool captureModel(mesh_capture::TriangleRecorder& recorder, const Subject& o, Model& model,
                  std::string& error) {
  // Cleared first, so a failed recording leaves an empty model.
  model = {};
  mesh_capture::TriangleSoup soup;
  if (!recordSubject(recorder, o, soup, error)) return false;
  weldRecording(soup, model);
  const float reference = spriteAlphaReference();
  // Same order as the parts: addModel pairs parts[i] with materials[i].
  for (const auto& part : model.parts) model.materials.push_back(materialFor(part.texture, reference));
  return true;
}

}  // namespace trees
