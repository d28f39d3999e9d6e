// The OBJ writer: the model as an assimp scene, exported by assimp's OBJ exporter into memory
// (through our own file system object), with the PNG textures named beside it.
#include <assimp/Exporter.hpp>
#include <assimp/IOStream.hpp>
#include <assimp/IOSystem.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

#include "tools/trees/writers.h"

namespace trees {
namespace {

// A file the exporter writes, kept in memory until it is closed.
class MemoryStream : public Assimp::IOStream {
 public:
  MemoryStream(std::string path, std::map<std::string, image_writer::Bytes>& files)
      : path_(std::move(path)), files_(files) {}
  // The bytes reach the map only here, so a file can be found there once its stream is closed. If
  // a path is opened twice, the stream closed last decides the content.
  ~MemoryStream() override { files_[path_] = std::move(bytes_); }
  size_t Read(void*, size_t, size_t) override { return 0; }
  size_t Write(const void* data, size_t size, size_t count) override {
    const auto* first = static_cast<const std::uint8_t*>(data);
    bytes_.insert(bytes_.begin() + static_cast<std::ptrdiff_t>(at_), first, first + size * count);
    at_ += size * count;
    // Counts elements, not bytes, as fwrite does: 4 elements of 2 bytes move at_ by 8 and return
    // 4.
    return count;
  }
  aiReturn Seek(size_t offset, aiOrigin origin) override {
    const size_t base = origin == aiOrigin_SET ? 0 : origin == aiOrigin_CUR ? at_ : bytes_.size();
    // The end itself is a valid position, past it is not: with 10 bytes, offset 10 from the start
    // succeeds, while 11 fails and leaves at_ where it was.
    if (base + offset > bytes_.size()) return aiReturn_FAILURE;
    at_ = base + offset;
    return aiReturn_SUCCESS;
  }
  size_t Tell() const override { return at_; }
  size_t FileSize() const override { return bytes_.size(); }
  void Flush() override {}

 private:
  std::string path_;
  std::map<std::string, image_writer::Bytes>& files_;
  image_writer::Bytes bytes_;
  size_t at_ = 0;
};

// Gives the exporter a MemoryStream for each file it opens for writing and gathers the closed ones
// in files_ by path, where encodeObj picks them up. The streams hold a reference to files_, so
// they must be closed before this object is destroyed.
class MemorySystem : public Assimp::IOSystem {
 public:
  bool Exists(const char* path) const override { return files_.count(path) != 0; }
  char getOsSeparator() const override { return '/'; }
  Assimp::IOStream* Open(const char* path, const char* mode) override {
    if (!mode || mode[0] != 'w') return nullptr;  // the exporter only writes
    return new MemoryStream(path, files_);
  }
  void Close(Assimp::IOStream* stream) override { delete stream; }
  std::map<std::string, image_writer::Bytes> files_;
};

std::string stemOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  // A dot in a folder's name does not count: in "out.d/tree" the dot is at 5 - 2 = 3 and start is
  // 6, so the stem is all of "tree".
  return path.substr(start, dot == std::string::npos || dot < start ? std::string::npos : dot - start);
}

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // The slash is kept so that a file name can be appended directly: "out/tree.obj" gives "out/",
  // and a bare name gives an empty string.
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The arrays are allocated with new because aiMesh's destructor frees them. Vertices keep their
// order, so the part's indices are copied into the faces unchanged.
aiMesh* meshOf(const mesh_capture::MeshPart& part, unsigned materialIndex) {
  auto* mesh = new aiMesh;
  mesh->mName = "part" + std::to_string(materialIndex);
  mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  mesh->mMaterialIndex = materialIndex;
  const unsigned n = static_cast<unsigned>(part.vertices.size());
  mesh->mNumVertices = n;
  mesh->mVertices = new aiVector3D[n];
  mesh->mNormals = new aiVector3D[n];
  mesh->mTextureCoords[0] = new aiVector3D[n];
  mesh->mNumUVComponents[0] = 2;
  for (unsigned i = 0; i < n; ++i) {
    const auto& v = part.vertices[i];
    mesh->mVertices[i] = aiVector3D(v.position[0], v.position[1], v.position[2]);
    mesh->mNormals[i] = aiVector3D(v.normal[0], v.normal[1], v.normal[2]);
    // OBJ counts v from the bottom row of the picture up; the PNG's top row is GL's t = 0.
    mesh->mTextureCoords[0][i] = aiVector3D(v.texcoord[0], 1.0f - v.texcoord[1], 0.0f);
  }
  const unsigned faces = static_cast<unsigned>(part.triangleCount());
  mesh->mNumFaces = faces;
  mesh->mFaces = new aiFace[faces];
  for (unsigned f = 0; f < faces; ++f) {
    mesh->mFaces[f].mNumIndices = 3;
    mesh->mFaces[f].mIndices = new unsigned[3];
    for (unsigned c = 0; c < 3; ++c) mesh->mFaces[f].mIndices[c] = part.indices[f * 3 + c];
  }
  return mesh;
}

// pngName is the bare file name without its folder, as the material refers to a picture lying
// beside it.
aiMaterial* materialOf(const Material& m, const std::string& pngName) {
  auto* material = new aiMaterial;
  const aiString name(m.name);
  material->AddProperty(&name, AI_MATKEY_NAME);
  const aiColor3D white(1.0f, 1.0f, 1.0f);
  material->AddProperty(&white, 1, AI_MATKEY_COLOR_DIFFUSE);
  if (m.hasImage) {
    const aiString file(pngName);
    material->AddProperty(&file, AI_MATKEY_TEXTURE_DIFFUSE(0));
    // The cut-out comes from the texture's alpha.
    if (m.alphaMask) material->AddProperty(&file, AI_MATKEY_TEXTURE_OPACITY(0));
  }
  return material;
}

}  // namespace

// Everything stays in memory: the exporter's files are collected by MemorySystem and the PNGs in
// textures, and both move to files only after the export has succeeded. A failure therefore
// returns with files empty and error set.
bool encodeObj(const Model& model, const std::string& objPath, std::vector<OutputFile>& files,
               std::string& error) {
  files.clear();
  std::vector<OutputFile> textures;
  const std::string stem = stemOf(objPath);
  const std::string folder = folderOf(objPath);
  // The scene owns the node, meshes and materials hung on it below, and its destructor frees them
  // on every return, so nothing here deletes them.
  aiScene scene;
  const unsigned count = static_cast<unsigned>(model.parts.size());
  scene.mNumMeshes = count;
  scene.mMeshes = new aiMesh*[std::max(count, 1u)];
  scene.mNumMaterials = count;
  scene.mMaterials = new aiMaterial*[std::max(count, 1u)];
  scene.mRootNode = new aiNode("tree");
  scene.mRootNode->mNumMeshes = count;
  scene.mRootNode->mMeshes = new unsigned[std::max(count, 1u)];
  for (unsigned i = 0; i < count; ++i) {
    // Read for every part without a check, so the model must have at least as many materials as
    // parts.
    const Material& m = model.materials[i];
    // For "out/tree.obj" and the material "bark" this is "tree_bark.png"; the material gets that
    // name, the output file "out/tree_bark.png".
    const std::string png = stem + "_" + m.name + ".png";
    scene.mMeshes[i] = meshOf(model.parts[i], i);
    scene.mMaterials[i] = materialOf(m, png);
    scene.mRootNode->mMeshes[i] = i;
    if (m.hasImage) textures.emplace_back(folder + png, texturePng(m));
  }
  Assimp::Exporter exporter;
  auto* system = new MemorySystem;  // owned by the exporter from here on
  exporter.SetIOHandler(system);
  const aiReturn result = exporter.Export(&scene, "obj", objPath, 0);
  if (result != AI_SUCCESS) {
    error = std::string("assimp could not write the OBJ: ") + exporter.GetErrorString();
    return false;
  }
  // The .obj first, then the .mtl, then the textures.
  auto obj = system->files_.find(objPath);
  if (obj == system->files_.end()) {
    error = "assimp wrote no " + objPath;
    return false;
  }
  files.emplace_back(obj->first, std::move(obj->second));
  // Taken out so that the loop below adds only the remaining files and not the .obj again. The
  // system pointer is still valid, since the exporter that owns it lives until the function
  // returns.
  system->files_.erase(obj);
  for (auto& [path, bytes] : system->files_) files.emplace_back(path, std::move(bytes));
  for (auto& texture : textures) files.push_back(std::move(texture));
  return true;
}

}  // namespace trees
