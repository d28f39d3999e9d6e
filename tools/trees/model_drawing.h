// Drawing a captured model with GL the way a glTF viewer shows it: each part with its
// material's texture, masked parts alpha-tested at their cut-off, double-sided parts never
// culled. Used to make pictures of models (impostors, silhouettes, side-by-side views).
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <vector>

#include "tools/trees/model.h"

namespace trees {

class ModelDrawing {
 public:
  // Uploads the materials' images as GL textures (needs a current context); the model must
  // outlive the drawing.
  explicit ModelDrawing(const Model& model);
  ~ModelDrawing();
  ModelDrawing(const ModelDrawing&) = delete;
  ModelDrawing& operator=(const ModelDrawing&) = delete;

  // Draws every part in the current matrices. `lit`: with GL's lighting as it is set (white
  // material); otherwise in flat white, so only coverage and the textures' alpha count.
  // Leaves the GL state as it found it.
  void draw(bool lit) const;

  // Draws only the given triangles (three indices each) of one part, as draw does.
  void drawTriangles(std::size_t part, const std::vector<std::uint32_t>& indices, bool lit) const;

  const Model& model() const { return model_; }

 private:
  const Model& model_;
  std::vector<GLuint> textures_;  // one per part, 0 without an image
};

}  // namespace trees
