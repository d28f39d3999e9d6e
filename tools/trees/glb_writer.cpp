// The binary glTF writer: the model's arrays and the PNG textures in one buffer, described by
// tinygltf's model and serialised by it.
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <ostream>
#include <streambuf>

#include "tools/trees/writers.h"
#include "tools/trees/png_cache.h"

namespace trees {
namespace {

// An output stream's buffer that appends to a byte vector.
class BytesStreambuf : public std::streambuf {
 public:
  explicit BytesStreambuf(image_writer::Bytes& out) : out_(out) {}

 protected:
  int_type overflow(int_type c) override {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    out_.push_back(static_cast<std::uint8_t>(traits_type::to_char_type(c)));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    out_.insert(out_.end(), reinterpret_cast<const std::uint8_t*>(s), reinterpret_cast<const std::uint8_t*>(s) + n);
    return n;
  }

 private:
  image_writer::Bytes& out_;
};

class GlbBuilder {
 public:
  GlbBuilder() {
    model_.asset.version = "2.0";
    model_.asset.generator = "treeexport";
    model_.buffers.emplace_back();
  }

  // Appends bytes (or `size` zero bytes to fill in when `data` is null) as a buffer view,
  // 4-byte aligned, and returns its index.
  int addView(const void* data, std::size_t size, int target) {
    auto& bytes = model_.buffers[0].data;
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);
    tinygltf::BufferView view;
    view.buffer = 0;
    view.byteOffset = bytes.size();
    view.byteLength = size;
    view.target = target;
    if (data) {
      const auto* first = static_cast<const unsigned char*>(data);
      bytes.insert(bytes.end(), first, first + size);
    } else {
      bytes.resize(bytes.size() + size);
    }
    model_.bufferViews.push_back(view);
    return static_cast<int>(model_.bufferViews.size() - 1);
  }

  int addAccessor(int view, int componentType, int type, std::size_t count,
                  std::vector<double> min = {}, std::vector<double> max = {}) {
    tinygltf::Accessor a;
    a.bufferView = view;
    a.componentType = componentType;
    a.type = type;
    a.count = count;
    a.minValues = std::move(min);
    a.maxValues = std::move(max);
    model_.accessors.push_back(a);
    return static_cast<int>(model_.accessors.size() - 1);
  }

  // Room for every part's arrays at once, so the buffer is not moved while it fills.
  void reserveFor(const std::vector<const Model*>& models) {
    std::size_t bytes = 0;
    for (const Model* model : models)
      for (const auto& part : model->parts)
        bytes += part.vertices.size() * sizeof(mesh_capture::Vertex) + part.indices.size() * 4 + 16;
    model_.buffers[0].data.reserve(bytes + (1 << 20));
  }

  // One vertex attribute of floats taken from every vertex of the part, written straight into
  // the buffer.
  template <std::size_t N>
  int addAttribute(const mesh_capture::MeshPart& part, const float (mesh_capture::Vertex::*field)[N],
                   int type, bool bounds) {
    std::vector<double> min(N, std::numeric_limits<double>::infinity());
    std::vector<double> max(N, -std::numeric_limits<double>::infinity());
    const int view = addView(nullptr, part.vertices.size() * N * sizeof(float), TINYGLTF_TARGET_ARRAY_BUFFER);
    auto* out = reinterpret_cast<float*>(model_.buffers[0].data.data() + model_.bufferViews[view].byteOffset);
    for (const auto& v : part.vertices)
      for (std::size_t i = 0; i < N; ++i) {
        const float value = (v.*field)[i];
        *out++ = value;
        min[i] = std::min<double>(min[i], value);
        max[i] = std::max<double>(max[i], value);
      }
    if (!bounds) min.clear(), max.clear();
    return addAccessor(view, TINYGLTF_COMPONENT_TYPE_FLOAT, type, part.vertices.size(), min, max);
  }

  int addIndices(const mesh_capture::MeshPart& part) {
    // 16-bit indices whenever the part is small enough: smaller files.
    if (part.vertices.size() <= 0xFFFF) {
      std::vector<std::uint16_t> small(part.indices.begin(), part.indices.end());
      const int view = addView(small.data(), small.size() * 2, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
      return addAccessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT, TINYGLTF_TYPE_SCALAR, small.size());
    }
    const int view = addView(part.indices.data(), part.indices.size() * 4, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER);
    return addAccessor(view, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, part.indices.size());
  }

  // One material per distinct material: levels of detail share their bark and leaves.
  int addMaterial(const Material& m) {
    for (std::size_t i = 0; i < written_.size(); ++i)
      if (*written_[i] == m) return static_cast<int>(i);
    tinygltf::Material material;
    material.name = m.name;
    material.pbrMetallicRoughness.metallicFactor = 0.0;  // the fixed-function look: no metal
    material.pbrMetallicRoughness.roughnessFactor = 1.0;
    if (m.hasImage) material.pbrMetallicRoughness.baseColorTexture.index = addTexture(m);
    material.alphaMode = m.alphaMask ? "MASK" : "OPAQUE";
    if (m.alphaMask) material.alphaCutoff = m.alphaCutoff;
    material.doubleSided = m.doubleSided;
    model_.materials.push_back(material);
    written_.push_back(&m);
    return static_cast<int>(model_.materials.size() - 1);
  }

  tinygltf::Primitive addPart(const mesh_capture::MeshPart& part, const Material& m) {
    tinygltf::Primitive primitive;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    primitive.attributes["POSITION"] = addAttribute(part, &mesh_capture::Vertex::position, TINYGLTF_TYPE_VEC3, true);
    primitive.attributes["NORMAL"] = addAttribute(part, &mesh_capture::Vertex::normal, TINYGLTF_TYPE_VEC3, false);
    primitive.attributes["TEXCOORD_0"] = addAttribute(part, &mesh_capture::Vertex::texcoord, TINYGLTF_TYPE_VEC2, false);
    primitive.indices = addIndices(part);
    primitive.material = addMaterial(m);
    return primitive;
  }

  // The model as one mesh with one node of the same name; returns the node's index.
  int addModel(const Model& model, const std::string& name) {
    tinygltf::Mesh mesh;
    for (std::size_t i = 0; i < model.parts.size(); ++i) mesh.primitives.push_back(addPart(model.parts[i], model.materials[i]));
    mesh.name = name;
    model_.meshes.push_back(mesh);
    tinygltf::Node node;
    node.mesh = static_cast<int>(model_.meshes.size() - 1);
    node.name = name;
    model_.nodes.push_back(node);
    return static_cast<int>(model_.nodes.size() - 1);
  }

  tinygltf::Model& gltf() { return model_; }

  // Serialises the model with `root` as the scene's one node.
  bool finish(int root, image_writer::Bytes& out, std::string& error) {
    model_.buffers[0].data.resize((model_.buffers[0].data.size() + 3) / 4 * 4, 0);
    tinygltf::Scene scene;
    scene.nodes.push_back(root);
    model_.scenes.push_back(scene);
    model_.defaultScene = 0;
    // Written straight into `out`, with room for the buffer and the JSON reserved: the buffer
    // is megabytes, and a string stream would grow and then copy it twice more.
    out.clear();
    out.reserve(model_.buffers[0].data.size() + (1 << 16));
    BytesStreambuf sink(out);
    std::ostream stream(&sink);
    tinygltf::TinyGLTF writer;
    if (!writer.WriteGltfSceneToStream(&model_, stream, false, true) || !stream) {
      error = "tinygltf could not write the model";
      return false;
    }
    return true;
  }

 private:
  int addTexture(const Material& m) {
    const image_writer::Bytes& png = texturePng(m);
    tinygltf::Image image;
    image.name = m.name;
    image.mimeType = "image/png";
    image.bufferView = addView(png.data(), png.size(), 0);
    model_.images.push_back(image);
    tinygltf::Sampler sampler;
    sampler.minFilter = m.image.minFilter;
    sampler.magFilter = m.image.magFilter;
    sampler.wrapS = m.image.wrapS;
    sampler.wrapT = m.image.wrapT;
    model_.samplers.push_back(sampler);
    tinygltf::Texture texture;
    texture.name = m.name;
    texture.source = static_cast<int>(model_.images.size() - 1);
    texture.sampler = static_cast<int>(model_.samplers.size() - 1);
    model_.textures.push_back(texture);
    return static_cast<int>(model_.textures.size() - 1);
  }

  tinygltf::Model model_;
  std::vector<const Material*> written_;  // the material of each glTF material, in order
};

// MSFT_lod's list of the lower levels. tinygltf 2.9 and later write the extension from the
// node's own `lods` and drop one set by hand; earlier versions know only the extension map.
template <typename Node>
void setLodIds(Node& node, const std::vector<int>& ids) {
  if constexpr (requires { node.lods; }) {
    node.lods = ids;
  } else {
    tinygltf::Value::Array list;
    for (int id : ids) list.emplace_back(id);
    tinygltf::Value::Object extension;
    extension["ids"] = tinygltf::Value(list);
    node.extensions["MSFT_lod"] = tinygltf::Value(extension);
  }
}

}  // namespace

const image_writer::Bytes& texturePng(const Material& m) {
  static PngCache cache;
  return cache.png(m.image);
}

bool encodeGlb(const Model& model, image_writer::Bytes& out, std::string& error) {
  GlbBuilder builder;
  builder.reserveFor({&model});
  return builder.finish(builder.addModel(model, "tree"), out, error);
}

bool encodeLodGlb(const std::vector<LodModel>& levels, image_writer::Bytes& out, std::string& error) {
  if (levels.empty()) {
    error = "no levels to write";
    return false;
  }
  GlbBuilder builder;
  std::vector<const Model*> models;
  for (const LodModel& level : levels) models.push_back(level.model);
  builder.reserveFor(models);
  std::vector<int> nodes;
  for (const LodModel& level : levels) nodes.push_back(builder.addModel(*level.model, level.name));
  tinygltf::Model& gltf = builder.gltf();
  tinygltf::Node& first = gltf.nodes[static_cast<std::size_t>(nodes[0])];
  if (levels.size() > 1) {
    // The lower levels hang off the first node only through the extension, not the scene.
    setLodIds(first, std::vector<int>(nodes.begin() + 1, nodes.end()));
    tinygltf::Value::Array coverage;
    for (const LodModel& level : levels) coverage.emplace_back(static_cast<double>(level.screenCoverage));
    tinygltf::Value::Object extras;
    extras["MSFT_screencoverage"] = tinygltf::Value(coverage);
    first.extras = tinygltf::Value(extras);
    gltf.extensionsUsed.push_back("MSFT_lod");
  }
  return builder.finish(nodes[0], out, error);
}

}  // namespace trees
