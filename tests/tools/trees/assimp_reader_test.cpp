// assimp, an independent reader, loads every .glb and .obj the exporter writes and finds the
// counts the export reports, its materials and their textures.
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "tests/tools/trees/export_fixture.h"

namespace {

using export_test::capture;
using trees::Model;

class AssimpReader : public DemoWindowTest {};

struct ReadBack {
  std::size_t vertices = 0;
  std::size_t triangles = 0;
  std::map<std::string, std::size_t> trianglesPerMaterial;
  std::map<std::string, std::string> textureOf;  // material name -> diffuse/base texture path
  std::map<std::string, bool> opacityTexture;
  std::size_t embeddedTextures = 0;
};

// Identical corners are joined on reading: an OBJ lists a corner per face, so this is how a
// reader finds the shared vertices again. The .glb parts are already indexed.
ReadBack readWithAssimp(const std::filesystem::path& file) {
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(file.string(), aiProcess_JoinIdenticalVertices);
  ReadBack r;
  EXPECT_NE(scene, nullptr) << importer.GetErrorString();
  if (!scene) return r;
  r.embeddedTextures = scene->mNumTextures;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    const aiMesh* mesh = scene->mMeshes[m];
    EXPECT_EQ(mesh->mPrimitiveTypes, static_cast<unsigned>(aiPrimitiveType_TRIANGLE));
    EXPECT_TRUE(mesh->HasNormals());
    EXPECT_TRUE(mesh->HasTextureCoords(0));
    r.vertices += mesh->mNumVertices;
    r.triangles += mesh->mNumFaces;
    aiString name;
    scene->mMaterials[mesh->mMaterialIndex]->Get(AI_MATKEY_NAME, name);
    r.trianglesPerMaterial[name.C_Str()] += mesh->mNumFaces;
  }
  for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
    const aiMaterial* material = scene->mMaterials[m];
    aiString name, texture;
    material->Get(AI_MATKEY_NAME, name);
    if (material->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS ||
        material->GetTexture(aiTextureType_BASE_COLOR, 0, &texture) == AI_SUCCESS)
      r.textureOf[name.C_Str()] = texture.C_Str();
    r.opacityTexture[name.C_Str()] = material->GetTextureCount(aiTextureType_OPACITY) > 0;
  }
  return r;
}

void expectSameCounts(const Model& model, ReadBack r) {
  EXPECT_EQ(r.vertices, model.vertexCount());
  EXPECT_EQ(r.triangles, model.triangleCount());
  for (std::size_t i = 0; i < model.parts.size(); ++i) {
    const std::string& name = model.materials[i].name;
    EXPECT_EQ(r.trianglesPerMaterial[name], model.parts[i].triangleCount()) << name;
    EXPECT_FALSE(r.textureOf[name].empty()) << name << " has no texture";
  }
}

std::vector<trees::Subject> everyDemoExport() {
  std::vector<trees::Subject> all;
  for (int i = 0; i < 3; ++i) all.push_back(export_test::staticTree(i));
  for (int i = 0; i < 5; ++i) all.push_back(export_test::fractalTree(i));
  all.push_back(export_test::scene(2, 4));
  return all;
}

TEST_F(AssimpReader, FindsTheReportedCountsAndEmbeddedTexturesInEveryGlb) {
  export_test::TempFolder folder;
  for (const auto& options : everyDemoExport()) {
    const Model model = capture(options);
    const auto file = folder.path() / "tree.glb";
    ASSERT_TRUE(export_test::writeModel(model, file));
    SCOPED_TRACE(model.triangleCount());
    ReadBack r = readWithAssimp(file);
    expectSameCounts(model, r);
    // Embedded images are named "*0", "*1", ... by assimp.
    EXPECT_EQ(r.embeddedTextures, model.parts.size());
    for (const auto& [name, texture] : r.textureOf) EXPECT_EQ(texture[0], '*') << name;
  }
}

TEST_F(AssimpReader, FindsTheReportedCountsAndTextureFilesOfEveryObj) {
  export_test::TempFolder folder;
  for (const auto& options : everyDemoExport()) {
    const Model model = capture(options);
    const auto file = folder.path() / "tree.obj";
    ASSERT_TRUE(export_test::writeModel(model, file));
    SCOPED_TRACE(model.triangleCount());
    ReadBack r = readWithAssimp(file);
    expectSameCounts(model, r);
    for (const auto& [name, texture] : r.textureOf) {
      EXPECT_EQ(texture, "tree_" + name + ".png");
      EXPECT_TRUE(std::filesystem::is_regular_file(folder.path() / texture)) << texture;
    }
    // The leaves' cut-out travels as the opacity map.
    EXPECT_TRUE(r.opacityTexture["foliage"]);
    EXPECT_FALSE(r.opacityTexture["bark"]);
  }
}

// Every corner as a reader sees it: position, normal and texture coordinate, sorted.
std::vector<std::array<float, 8>> cornersOf(const std::filesystem::path& file) {
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(file.string(), aiProcess_JoinIdenticalVertices);
  std::vector<std::array<float, 8>> corners;
  EXPECT_NE(scene, nullptr) << importer.GetErrorString();
  if (!scene) return corners;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    const aiMesh* mesh = scene->mMeshes[m];
    for (unsigned f = 0; f < mesh->mNumFaces; ++f)
      for (unsigned c = 0; c < 3; ++c) {
        const unsigned i = mesh->mFaces[f].mIndices[c];
        const aiVector3D& p = mesh->mVertices[i];
        const aiVector3D& n = mesh->mNormals[i];
        const aiVector3D& t = mesh->mTextureCoords[0][i];
        corners.push_back({p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
      }
  }
  std::sort(corners.begin(), corners.end());
  return corners;
}

// The two formats count texture rows from opposite ends; read back, both must give every
// corner the same place on the picture, and the same position and normal. The .obj is text
// with 9 significant digits, which is exact for float32, but assimp's quick number reader
// may miss the last bit or two, so values agree within a millionth of their size.
TEST_F(AssimpReader, ObjAndGlbGiveTheSameCorners) {
  export_test::TempFolder folder;
  const Model model = capture(export_test::scene(1, 2));
  ASSERT_TRUE(export_test::writeModel(model, folder.path() / "s.glb"));
  ASSERT_TRUE(export_test::writeModel(model, folder.path() / "s.obj"));
  const auto glb = cornersOf(folder.path() / "s.glb");
  const auto obj = cornersOf(folder.path() / "s.obj");
  EXPECT_EQ(glb.size(), model.triangleCount() * 3);
  ASSERT_EQ(glb.size(), obj.size());
  std::size_t differ = 0;
  for (std::size_t i = 0; i < glb.size(); ++i)
    if (!std::equal(glb[i].begin(), glb[i].end(), obj[i].begin(), [](float a, float b) {
          return std::fabs(a - b) <= 1e-6f * std::max(1.0f, std::fabs(a));
        })) {
      if (differ++ < 3) {
        std::string a, b;
        for (float v : glb[i]) a += std::to_string(v) + " ";
        for (float v : obj[i]) b += std::to_string(v) + " ";
        ADD_FAILURE() << "corner " << i << ": glb " << a << "| obj " << b;
      }
    }
  EXPECT_EQ(differ, 0u);
}

// glTF keeps what OBJ cannot: the foliage's cut-out and its two faces.
TEST_F(AssimpReader, GlbKeepsAlphaMaskCutoffAndDoubleSidedness) {
  export_test::TempFolder folder;
  const auto file = folder.path() / "scene.glb";
  ASSERT_TRUE(export_test::writeModel(capture(export_test::scene(0, 0)), file));
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(file.string(), 0);
  ASSERT_NE(scene, nullptr) << importer.GetErrorString();
  int seen = 0;
  for (unsigned m = 0; m < scene->mNumMaterials; ++m) {
    const aiMaterial* material = scene->mMaterials[m];
    aiString name, mode;
    material->Get(AI_MATKEY_NAME, name);
    material->Get("$mat.gltf.alphaMode", 0, 0, mode);
    int twoSided = 0;
    material->Get(AI_MATKEY_TWOSIDED, twoSided);
    const std::string n = name.C_Str();
    if (n == "foliage") {
      float cutoff = 0;
      material->Get("$mat.gltf.alphaCutoff", 0, 0, cutoff);
      EXPECT_STREQ(mode.C_Str(), "MASK");
      EXPECT_FLOAT_EQ(cutoff, 102.5f / 255.0f);
      EXPECT_EQ(twoSided, 1);
      ++seen;
    } else if (n == "bark" || n == "floor") {
      EXPECT_STREQ(mode.C_Str(), "OPAQUE");
      EXPECT_EQ(twoSided, 0);
      ++seen;
    }
  }
  EXPECT_EQ(seen, 3);
}

}  // namespace
