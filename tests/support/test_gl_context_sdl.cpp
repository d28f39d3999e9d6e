/*
 * Forwards to the SDL platform layer, which supplies the context.
 */
#include "tests/support/test_gl_context.h"

#include "platform/sdl/test_gl_context.h"

namespace fixtures {

bool makeCurrentTestGlContext() { return platform::sdl::test::makeTestGlContext(); }

}  // namespace fixtures
