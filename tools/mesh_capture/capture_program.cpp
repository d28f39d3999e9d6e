#include "tools/mesh_capture/capture_program.h"

#include <GL/glext.h>

#include <array>

namespace mesh_capture {
namespace {

// The vertex stage GL runs in place of fixed-function transform and lighting while recording.
// It writes what fixed function would work with: the eye-space position (model-view only),
// the normal through the normal matrix, normalised as GL_NORMALIZE does, and the texture
// coordinate through texture matrix 0. The texel it fetches tells which texture is bound.
constexpr const char* kVertexShader = R"(#version 130
uniform sampler2D boundTexture;
out vec3 capturedPosition;
out vec3 capturedNormal;
out vec2 capturedTexcoord;
out vec4 capturedTag;
void main() {
  vec4 eye = gl_ModelViewMatrix * gl_Vertex;
  capturedPosition = eye.xyz / eye.w;
  vec3 n = gl_NormalMatrix * gl_Normal;
  float len = length(n);
  capturedNormal = len > 0.0 ? n / len : vec3(0.0);
  vec4 st = gl_TextureMatrix[0] * gl_MultiTexCoord0;
  capturedTexcoord = st.xy / st.w;
  capturedTag = texelFetch(boundTexture, ivec2(0, 0), 0);
  gl_Position = ftransform();
}
)";

// The info log of a shader or a program, read with the matching pair of GL calls.
std::string infoLog(GLuint object, void (*getParameter)(GLuint, GLenum, GLint*),
                    void (*getLog)(GLuint, GLsizei, GLsizei*, GLchar*)) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  getLog(object, length, nullptr, log.data());
  return log;
}

}  // namespace

GLuint buildCaptureProgram(std::string& error) {
  const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
  glShaderSource(shader, 1, &kVertexShader, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    error = "vertex shader: " + infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, shader);
  const std::array<const char*, 4> outputs = {"capturedPosition", "capturedNormal",
                                              "capturedTexcoord", "capturedTag"};
  glTransformFeedbackVaryings(program, static_cast<GLsizei>(outputs.size()), outputs.data(),
                              GL_INTERLEAVED_ATTRIBS);
  glLinkProgram(program);
  glDeleteShader(shader);  // stays alive while attached
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    error = "program: " + infoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

}  // namespace mesh_capture
