/*
 * Checks the current context in two steps: the version string is parsed first, and the extension
 * list is searched when the version alone does not settle it.
 */
#include "tools/mesh_capture/gl_requirements.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>
#include <cstring>

namespace mesh_capture {
namespace {

bool hasExtension(const char* name) {
  GLint count = 0;
  glGetIntegerv(GL_NUM_EXTENSIONS, &count);
  for (GLint i = 0; i < count; ++i) {
    const auto* each = reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, static_cast<GLuint>(i)));
    if (each && std::strcmp(each, name) == 0) return true;
  }
  return false;
}

}  // namespace

bool glMeetsRecordingNeeds(std::string& error) {
  const auto* text = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  int major = 0, minor = 0;
  if (!text || std::sscanf(text, "%d.%d", &major, &minor) != 2) {
    error = "no current OpenGL context to record with";
    return false;
  }
  const int version = major * 10 + minor;
  // 3.3 becomes 33 and needs the extension, 4.6 becomes 46 and passes alone, and 2.1 fails before
  // hasExtension runs, since glGetStringi came with GL 3.0.
  if (version >= 30 && (version >= 45 || hasExtension("GL_ARB_get_texture_sub_image"))) return true;
  error = std::string("recording needs OpenGL 4.5, or OpenGL 3.0 with ARB_get_texture_sub_image; "
                      "this context is OpenGL ") + text;
  return false;
}

}  // namespace mesh_capture
