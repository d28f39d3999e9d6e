/*
 * Turns the current GL context's version string into numbers that callers can compare.
 */
#include "platform/wgl/gl_version.h"

#include <GL/gl.h>

#include <cstdio>

namespace platform::wgl {

GlVersion readGlVersion() {
  const char* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  GlVersion version;
  // "4.6.0" gives 4 and 6; a major parsed without a minor is dropped.
  if (!v || std::sscanf(v, "%d.%d", &version.major, &version.minor) != 2) return {};
  return version;
}

}  // namespace platform::wgl
