/*
 * Turns the materials' images into GL textures once, then draws the parts straight from the
 * model's memory with the state their materials ask for. The constructor fills textures_ in the
 * order of the parts, so one index finds part, material and texture. draw hands each part's own
 * index list to drawTriangles, which saves GL's state, sets what it needs, draws and restores it,
 * so a part looks the same through either method.
 */
#include "tools/trees/model_drawing.h"

#include <GL/glext.h>

namespace trees {
namespace {

GLuint upload(const Material& m) {
  // glTexImage2D reads width * height * channels bytes, 64 for a 4 x 4 RGBA image, and would run
  // past the end of a shorter buffer. The 0 returned instead makes drawTriangles draw the part
  // untextured.
  if (!m.hasImage || m.image.width <= 0 || m.image.height <= 0 ||
      m.image.pixels.size() < static_cast<std::size_t>(m.image.width) * m.image.height * m.image.channels)
    return 0;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  // No mipmaps are made: a mipmapped minifying filter falls back to its base level.
  const GLint min = m.image.minFilter == GL_NEAREST ? GL_NEAREST : GL_LINEAR;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, m.image.magFilter);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, m.image.wrapS);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, m.image.wrapT);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  // The rows lie without padding: three RGB pixels take 9 bytes, where GL's default alignment of 4
  // would step 12.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
  glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
  const GLenum format = m.image.channels == 4 ? GL_RGBA : GL_RGB;
  glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), m.image.width, m.image.height, 0, format,
               GL_UNSIGNED_BYTE, m.image.pixels.data());
  glPopClientAttrib();
  return name;
}

}  // namespace

ModelDrawing::ModelDrawing(const Model& model) : model_(model) {
  GLint bound = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
  for (std::size_t i = 0; i < model.parts.size(); ++i)
    textures_.push_back(i < model.materials.size() ? upload(model.materials[i]) : 0);
  // upload leaves its own texture bound, so the caller's is bound again.
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

ModelDrawing::~ModelDrawing() {
  for (GLuint t : textures_)
    if (t) glDeleteTextures(1, &t);
}

void ModelDrawing::draw(bool lit) const {
  for (std::size_t i = 0; i < model_.parts.size(); ++i) drawTriangles(i, model_.parts[i].indices, lit);
}

void ModelDrawing::drawTriangles(std::size_t index, const std::vector<std::uint32_t>& indices, bool lit) const {
  if (index >= model_.parts.size()) return;
  const auto& part = model_.parts[index];
  // Returning before the pushes keeps GL's attribute stacks balanced, and taking the first
  // vertex's address below needs a vertex.
  if (part.vertices.empty() || indices.empty()) return;
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  if (lit) {
    glEnable(GL_LIGHTING);
    glEnable(GL_COLOR_MATERIAL);
    glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
  } else {
    glDisable(GL_LIGHTING);
  }
  // When lit, colour material makes this white the ambient and diffuse colour too; when unlit,
  // modulating by it leaves the texture's colours unchanged.
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  // A scale in the modelview matrix would otherwise change the normals' length and with it the
  // brightness.
  glEnable(GL_NORMALIZE);
  glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  // Client arrays are read from memory only while no buffer object is bound.
  GLint arrayBuffer = 0, elementBuffer = 0;
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
  glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  const Material* m = index < model_.materials.size() ? &model_.materials[index] : nullptr;
  if (textures_[index]) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, textures_[index]);
  } else {
    glDisable(GL_TEXTURE_2D);
  }
  const bool twoSided = m && m->doubleSided;
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSided ? GL_TRUE : GL_FALSE);
  if (twoSided) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  if (m && m->alphaMask) {
    glEnable(GL_ALPHA_TEST);
    glAlphaFunc(GL_GEQUAL, m->alphaCutoff);  // glTF keeps alpha at or above the cut-off
  } else {
    glDisable(GL_ALPHA_TEST);
  }
  const auto* first = &part.vertices[0];
  glVertexPointer(3, GL_FLOAT, sizeof(mesh_capture::Vertex), first->position);
  glNormalPointer(GL_FLOAT, sizeof(mesh_capture::Vertex), first->normal);
  glTexCoordPointer(2, GL_FLOAT, sizeof(mesh_capture::Vertex), first->texcoord);
  // Whole triangles only: 7 indices give 7 / 3 * 3 = 6.
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size() / 3 * 3), GL_UNSIGNED_INT, indices.data());
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
  glPopClientAttrib();
  glPopAttrib();
}

}  // namespace trees
