// The view: the tree on show standing on the demo's floor, under the demo's light, seen from
// a fixed point turned and moved by the framework's mouse-driven view.
#include "app/demo.h"
#include "framework/framework.h"
#include "tools/trees/building.h"
#include "tools/trees/subject.h"
#include "tools/workshop/lod_levels.h"
#include "tools/workshop/workshop.h"

namespace workshop {
namespace {

constexpr double kFarPlane = 100.0;  // the demo's

}  // namespace

void drawView(State& s) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  OPENGL_INIT(kFarPlane, 0.0, 0.0, 0.0, 0.0);

  // One tree in the middle: nearer than the demo's view of two, looking down a little.
  glTranslatef(0.0f, -4.0f, -22.0f);
  glRotatef(20.0f, 1.0f, 0.0f, 0.0f);
  SETGLMOUSEMOVE(GL_M0, 2);

  drawLightAndFloor();

  if (!s.everBuilt) return;
  if (drawShownLevel(s)) return;  // a far level, from the chain's model
  // The fixed-level tree's crown is cut out by the alpha test, as the demo draws it; the
  // fractal tree's lists set their own leaf state.
  const bool branching = s.built.kind == trees::Kind::Branching;
  if (branching) SETGLSPRITE();
  trees::drawSubject(trees::subjectOf(s.built));
  if (branching) SETGLSPRITEOFF();
}

}  // namespace workshop
