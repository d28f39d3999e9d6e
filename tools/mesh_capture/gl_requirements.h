// What the recording needs of the current GL context: a compatibility profile of GL 3.0 or
// later (GLSL 1.30, transform feedback) and glGetTextureSubImage (GL 4.5, or GL 3.0 with
// ARB_get_texture_sub_image) to save the texels it tags.
#pragma once

#include <string>

namespace mesh_capture {

// True when the current context has all of it; otherwise false with a one-line reason
// naming what is missing and the context's version.
bool glMeetsRecordingNeeds(std::string& error);

}  // namespace mesh_capture
