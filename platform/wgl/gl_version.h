// The OpenGL version of a context, which decides what state the layer's own drawing may read
// and change there.
#pragma once

namespace platform::wgl {

struct GlVersion {
  int major = 0;
  int minor = 0;
  bool atLeast(int wantedMajor, int wantedMinor) const {
    return major > wantedMajor || (major == wantedMajor && minor >= wantedMinor);
  }
};

// Parses GL_VERSION of the current context; 0.0 when there is none or it cannot be read.
GlVersion readGlVersion();

// The version of the current context: for a context of the layer (wglCreateContext) it is
// read once, the first time it is asked for, and kept with the context; for any other
// context it is read now.
GlVersion currentContextVersion();

}  // namespace platform::wgl
