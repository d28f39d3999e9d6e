// Render-back: a .glb read by assimp and drawn with GL in the demo's view must show what the
// display lists show when drawn directly. The exported positions were transformed once by GL
// already, so they go through the view alone and may round differently in the last bit; that
// moves a triangle edge across a pixel centre now and then, and shifts colours by a level or
// two where lighting and filtering see a slightly different normal or position. Nothing else
// may differ: the same pixels covered and the same colours, within those small limits.
#include <assimp/Importer.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <assimp/texture.h>
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/tools/trees/export_fixture.h"
#include <fstream>
#include <nlohmann/json.hpp>

#include "tools/mesh_capture/triangle_recorder.h"
#include "tools/trees/building.h"
#include "tools/trees/capture.h"
#include "tools/trees/lods.h"
#include "tools/trees/presets.h"

namespace {

using export_test::capture;

// A mesh of the file as assimp gives it, with its texture made into a GL texture.
struct LoadedPart {
  GLuint texture = 0;
  bool mask = false;
  float cutoff = 0.5f;
  bool twoSided = false;
  std::vector<aiVector3D> positions, normals, texcoords;
  std::vector<unsigned> indices;
};

GLuint uploadPng(const aiTexture* texture) {
  int w = 0, h = 0, channels = 0;
  // Compressed embedded textures keep their byte count in mWidth and 0 in mHeight.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(texture->pcData),
                                          static_cast<int>(texture->mWidth), &w, &h, &channels, 0);
  EXPECT_NE(pixels, nullptr);
  if (!pixels) return 0;
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // The PNG's top row is row 0, as in the texture the demo uploaded.
  glTexImage2D(GL_TEXTURE_2D, 0, channels == 4 ? GL_RGBA : GL_RGB, w, h, 0,
               channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE, pixels);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  stbi_image_free(pixels);
  return name;
}

std::vector<LoadedPart> loadGlb(const std::filesystem::path& file) {
  Assimp::Importer importer;
  const aiScene* scene = importer.ReadFile(file.string(), 0);
  EXPECT_NE(scene, nullptr) << importer.GetErrorString();
  std::vector<LoadedPart> parts;
  if (!scene) return parts;
  for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
    const aiMesh* mesh = scene->mMeshes[m];
    const aiMaterial* material = scene->mMaterials[mesh->mMaterialIndex];
    LoadedPart part;
    aiString mode, path;
    material->Get("$mat.gltf.alphaMode", 0, 0, mode);
    part.mask = std::strcmp(mode.C_Str(), "MASK") == 0;
    material->Get("$mat.gltf.alphaCutoff", 0, 0, part.cutoff);
    int twoSided = 0;
    material->Get(AI_MATKEY_TWOSIDED, twoSided);
    part.twoSided = twoSided != 0;
    if (material->GetTexture(aiTextureType_DIFFUSE, 0, &path) == AI_SUCCESS)
      part.texture = uploadPng(scene->GetEmbeddedTexture(path.C_Str()));
    for (unsigned v = 0; v < mesh->mNumVertices; ++v) {
      part.positions.push_back(mesh->mVertices[v]);
      part.normals.push_back(mesh->mNormals[v]);
      part.texcoords.push_back(mesh->mTextureCoords[0][v]);
    }
    for (unsigned f = 0; f < mesh->mNumFaces; ++f)
      for (unsigned c = 0; c < 3; ++c) part.indices.push_back(mesh->mFaces[f].mIndices[c]);
    parts.push_back(std::move(part));
  }
  return parts;
}

// The frame's set-up up to its floor: projection and start-up state, the fixed and the mouse
// view, the light with its point (the same in both pictures).
void demoView() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  OPENGL_DRAW2D();
  glTranslatef(0.0f, -1.0f, -30.0f);
  glRotatef(30.0f, 1.0f, 0.0f, 0.0f);
  SETGLMOUSEMOVE(GL_M0, 2);
  PUTGLPOINTLIGHT(GL_LIGHT0, 0.0f, 0.0f, 10.0f, -5.0f, 0.1f);
  glEnable(GL_LIGHTING);
  TEXTUREON();
}

// The demo's light marker, as its frame draws it.
void lightMarker() {
  TEXTUREOFF();
  glDisable(GL_LIGHTING);
  SFERA(0.0f, 10.0f, -5.0f, 0.25f, 20);
  glEnable(GL_LIGHTING);
  TEXTUREON();
}

// Draws the parts as glTF says: masked parts alpha-tested at their cutoff, double-sided
// parts lit on both faces and never culled, the others culled at the back.
void drawParts(const std::vector<LoadedPart>& parts) {
  for (const auto& part : parts) {
    glBindTexture(GL_TEXTURE_2D, part.texture);
    if (part.twoSided) {
      TWOSIDEON();
      glDisable(GL_CULL_FACE);
    } else {
      TWOSIDEOFF();
      glEnable(GL_CULL_FACE);
    }
    if (part.mask) {
      glEnable(GL_ALPHA_TEST);
      glAlphaFunc(GL_GEQUAL, part.cutoff);  // glTF keeps alpha >= cutoff
    } else {
      glDisable(GL_ALPHA_TEST);
    }
    glBegin(GL_TRIANGLES);
    for (unsigned i : part.indices) {
      glNormal3f(part.normals[i].x, part.normals[i].y, part.normals[i].z);
      glTexCoord2f(part.texcoords[i].x, 1.0f - part.texcoords[i].y);  // back to GL's t
      glVertex3f(part.positions[i].x, part.positions[i].y, part.positions[i].z);
    }
    glEnd();
  }
  TWOSIDEOFF();
  glEnable(GL_CULL_FACE);
  glDisable(GL_ALPHA_TEST);
  for (const auto& part : parts) glDeleteTextures(1, &part.texture);
}

Frame readFrame() {
  Frame f;
  f.size = demo::readBackBuffer(f.rgba);
  return f;
}

struct Comparison {
  long covered = 0;         // pixels covered in the direct picture
  long coverageDiffers = 0; // covered in one picture only
  long colourDiffers = 0;   // covered in both, some channel more than kLevels apart
  int largest = 0;          // the largest channel difference where both are covered
};

constexpr int kLevels = 3;

Comparison compare(const Frame& direct, const Frame& back) {
  Comparison c;
  for (std::size_t i = 0; i + 3 < direct.rgba.size(); i += 4) {
    const bool a = direct.rgba[i] | direct.rgba[i + 1] | direct.rgba[i + 2];
    const bool b = back.rgba[i] | back.rgba[i + 1] | back.rgba[i + 2];
    c.covered += a;
    if (a != b) {
      ++c.coverageDiffers;
      continue;
    }
    int d = 0;
    for (int k = 0; k < 3; ++k) d = std::max(d, std::abs(direct.rgba[i + k] - back.rgba[i + k]));
    c.largest = std::max(c.largest, d);
    if (d > kLevels) ++c.colourDiffers;
  }
  return c;
}

// Tolerances: a tenth of a percent of the covered pixels may change coverage (edge pixels
// whose centre lies on a rounded edge) and half a percent may differ by more than 3 levels
// (those same edges, where one picture shows a neighbour's texel or the floor behind).
void expectAlike(const Comparison& c) {
  std::printf("  covered %ld, coverage differs %ld, colour differs %ld, largest difference %d\n",
              c.covered, c.coverageDiffers, c.colourDiffers, c.largest);
  SCOPED_TRACE(::testing::Message() << "covered " << c.covered << ", coverage differs "
                                    << c.coverageDiffers << ", colour differs " << c.colourDiffers
                                    << ", largest difference " << c.largest);
  EXPECT_GT(c.covered, 2000);
  EXPECT_LE(c.coverageDiffers, c.covered / 1000 + 2);
  EXPECT_LE(c.colourDiffers, c.covered / 200 + 2);
}

class RenderBack : public DemoWindowTest {};

TEST_F(RenderBack, EveryDemoTreeDrawsAsItsLists) {
  export_test::TempFolder folder;
  std::vector<trees::Subject> all;
  for (int i = 0; i < 3; ++i) all.push_back(export_test::staticTree(i));
  for (int i = 0; i < 5; ++i) all.push_back(export_test::fractalTree(i));
  for (const auto& options : all) {
    SCOPED_TRACE(options.choice == trees::Choice::Static ? "static " + std::to_string(options.staticIndex)
                                                                  : "fractal " + std::to_string(options.fractalIndex));
    const auto file = folder.path() / "tree.glb";
    ASSERT_TRUE(export_test::writeModel(capture(options), file));

    demoView();
    const bool staticTree = options.choice == trees::Choice::Static;
    if (staticTree) SETGLSPRITE();  // the frame alpha-tests the static tree's crown
    trees::drawSubject(options);
    SETGLSPRITEOFF();
    const Frame direct = readFrame();

    demoView();
    drawParts(loadGlb(file));
    const Frame back = readFrame();
    expectAlike(compare(direct, back));
  }
}

// The scene file, drawn with the light marker beside it, against the demo's own frame.
TEST_F(RenderBack, SceneDrawsAsTheDemosFrame) {
  export_test::TempFolder folder;
  const int choices[][2] = {{0, 0}, {2, 4}};
  for (const auto& choice : choices) {
    SCOPED_TRACE(::testing::Message() << "static " << choice[0] << ", fractal " << choice[1]);
    NUM1 = choice[0];
    NUM2 = choice[1];
    const Frame direct = runPass();
    const auto file = folder.path() / "scene.glb";
    ASSERT_TRUE(export_test::writeModel(capture(export_test::scene(choice[0], choice[1])), file));

    demoView();
    lightMarker();
    drawParts(loadGlb(file));
    const Frame back = readFrame();
    ASSERT_EQ(direct.size.width, back.size.width);
    expectAlike(compare(direct, back));
  }
}

// A copy of a .glb whose scene shows node `node` instead of its own: how a reader that knows
// no MSFT_lod is shown one of the lower levels.
void showNode(const std::filesystem::path& from, const std::filesystem::path& to, int node) {
  std::ifstream in(from, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(bytes.size(), 20u);
  std::uint32_t jsonLength = 0;
  std::memcpy(&jsonLength, bytes.data() + 12, 4);
  ASSERT_LE(20u + jsonLength, bytes.size());
  auto gltf = nlohmann::json::parse(bytes.substr(20, jsonLength));
  gltf["scenes"][0]["nodes"] = nlohmann::json::array({node});
  std::string json = gltf.dump();
  json.resize((json.size() + 3) / 4 * 4, ' ');
  const std::string rest = bytes.substr(20 + jsonLength);
  const std::uint32_t length = static_cast<std::uint32_t>(20 + json.size() + rest.size());
  const std::uint32_t chunk = static_cast<std::uint32_t>(json.size());
  std::string out = bytes.substr(0, 8);
  out.append(reinterpret_cast<const char*>(&length), 4);
  out.append(reinterpret_cast<const char*>(&chunk), 4);
  out.append(bytes.substr(16, 4));
  out += json + rest;
  std::ofstream(to, std::ios::binary) << out;
}

// The parts of a model in memory as drawParts draws a file's, its textures uploaded from the
// materials' images.
std::vector<LoadedPart> partsOf(const trees::Model& model) {
  std::vector<LoadedPart> parts;
  for (std::size_t i = 0; i < model.parts.size(); ++i) {
    const trees::Material& m = model.materials[i];
    LoadedPart part;
    part.mask = m.alphaMask;
    part.cutoff = m.alphaCutoff;
    part.twoSided = m.doubleSided;
    if (m.hasImage) {
      glGenTextures(1, &part.texture);
      glBindTexture(GL_TEXTURE_2D, part.texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      const GLenum format = m.image.channels == 4 ? GL_RGBA : GL_RGB;
      glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), m.image.width, m.image.height, 0, format,
                   GL_UNSIGNED_BYTE, m.image.pixels.data());
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    }
    for (const auto& v : model.parts[i].vertices) {
      part.positions.emplace_back(v.position[0], v.position[1], v.position[2]);
      part.normals.emplace_back(v.normal[0], v.normal[1], v.normal[2]);
      part.texcoords.emplace_back(v.texcoord[0], 1.0f - v.texcoord[1], 0.0f);  // as assimp gives them
    }
    part.indices.assign(model.parts[i].indices.begin(), model.parts[i].indices.end());
    parts.push_back(std::move(part));
  }
  return parts;
}

// Every level in the .glb of --lods draws as its own capture: LOD0 and LOD1 as the lists they
// were recorded from (LOD1's built again with its segments), LOD2 and LOD3, which no list
// draws, as their models in memory, drawn the same way as the file.
TEST_F(RenderBack, EveryLevelOfDetailDrawsAsItsCapture) {
  export_test::TempFolder folder;
  mesh_capture::TriangleRecorder recorder;
  for (const auto& options : {export_test::staticTree(1), export_test::fractalTree(3)}) {
    const bool staticTree = options.choice == trees::Choice::Static;
    SCOPED_TRACE(staticTree ? "static 1" : "fractal 3");
    trees::LodChain chain;
    std::vector<trees::OutputFile> files;
    std::string error;
    ASSERT_TRUE(trees::buildLods(recorder, options, chain, error)) << error;
    const auto file = folder.path() / "lods.glb";
    ASSERT_TRUE(trees::encodeLodFiles(chain, file.string(), files, error)) << error;
    ASSERT_TRUE(trees::replaceFiles(files, error)) << error;
    const trees::Subject made = trees::subjectOf(trees::presets()[staticTree ? 1 : 6].params);
    for (int k = 0; k < trees::kLodLevels; ++k) {
      SCOPED_TRACE("LOD" + std::to_string(k));
      demoView();
      if (k < 2) {
        if (k == 1) trees::rebuildTreeLists(made, chain.levels[1].segments);
        if (staticTree) SETGLSPRITE();
        trees::drawSubject(k == 0 ? options : made);
        SETGLSPRITEOFF();
      } else {
        drawParts(partsOf(chain.levels[k].model));
      }
      const Frame direct = readFrame();

      const auto shown = folder.path() / ("lod" + std::to_string(k) + ".glb");
      showNode(file, shown, k);
      demoView();
      drawParts(loadGlb(shown));
      const Frame back = readFrame();
      expectAlike(compare(direct, back));
    }
  }
}

}  // namespace
